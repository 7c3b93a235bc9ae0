#pragma once

#include "framework/stdforms.h"

#include <QList>

class QLineEdit;

namespace framework {
class getkey;
class scmdbtn;
class sgrid;
} // namespace framework

namespace crm {

// Dials a number through the telephone host (setting 5/2's folder, this workstation's extension `_xTelidno`, the
// workstation's clock): platform::writeDialRequest, its refusals shown. False when nothing was written.
bool dialThroughHost(const QString &number);

// A list of numbers over a work table's `tel`, with a dial button "撥號" in every row (a click on it, or Enter or
// Space on it, dials that row's number); the numbers take input only while the window's state does, and then the
// list grows: entered empty it gets a blank row, Down-arrow on the last row appends one.
framework::sgrid *makeDialGrid(framework::stdforms *form, const QString &alias);

// `callout` "電話撥號群組視窗": the dial-group window of the customer and supplier windows' "撥號", modal, over the
// work table its caller selected (`_xalias`), read-only; its close button closes it.
class callout : public framework::stdforms
{
    Q_OBJECT
public:
    callout();
    framework::sgrid *list() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::sgrid *m_list = nullptr;
};

// `phonecall` "電話撥號視窗": the dial window of the open-message board, modal, in its caller's session: a number
// box "撥出號碼" with a keypad ("*" and "#" appended as the digits are), a search of customers or suppliers on every
// typed condition that puts the chosen partner's mobile number into the number box and its dial list into the list,
// "清除" and "離開" (the work table erased, `_xTelstatus` 0). The work table is made when it opens.
class phonecall : public framework::stdforms
{
    Q_OBJECT
public:
    phonecall();
    QLineEdit *numberBox() const;
    QLineEdit *conditionBox(int n) const; // code, name, telephone, address
    framework::sgrid *list() const { return m_list; }
    QString workTable() const { return pfuture2(); }

    void keypad(QChar key);
    void dial();
    void search(bool customers);
    void clear();
    void leave();

protected:
    bool Init(const QVariantList &args) override;
    void unload() override;

private:
    void fillList(const QStringList &numbers);

    framework::getkey *m_number = nullptr;
    QList<framework::getkey *> m_conditions;
    framework::sgrid *m_list = nullptr;
};

// Registers `callout` and `phonecall`.
void registerDialWindows();

} // namespace crm
