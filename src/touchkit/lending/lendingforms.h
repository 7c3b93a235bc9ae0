#pragma once

#include "framework/stdforms.h"

namespace framework {
class getkey;
class scmdbtn;
} // namespace framework

namespace touchkit {

// What the two lending forms share: the goods item's TSGOODS row opened as `tsgoods_v` in the form's own session
// (a row added when the goods has none yet), its lending fields written by the one document save in a transaction
// on TS, and the reply of the tile's flag lChkmark ("T" or "F") as the form's pkeyvalue. A failed save keeps every
// entry of the form; closing it without storing changes nothing.
class LendingForm : public framework::stdforms
{
    Q_OBJECT
public:
    QString goodno() const { return m_goodno; }
    framework::getkey *box(int n) const;
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *quitButton() const { return m_quit; }
    // Stores the form's entries; false (after the message) when refused.
    virtual bool store() = 0;

protected:
    // `reply` is lChkmark as the form opens; `stored` what it becomes once the form has stored.
    LendingForm(const QString &name, const QString &caption, bool reply, bool stored);
    void load() override;
    // Opens the goods' row; its arguments start with the goods code.
    bool Init(const QVariantList &args) override;
    framework::getkey *addBox(const QString &caption);
    // Writes member, document and date into the row and saves it; `beforeWrites` runs inside the transaction.
    bool write(const QString &ctmno, const QString &tradeno, const QDate &bedate,
               const std::function<bool(QString *message)> &beforeWrites);

private:
    QString m_goodno;
    bool m_stored;
    QList<framework::getkey *> m_boxes;
    framework::scmdbtn *m_ok = nullptr, *m_quit = nullptr;
};

// `borrowadd` "物品借出" (goods code, member code): the member (`getkey1`), the valid-until date (`getkey2`) and the
// lending document's number (`getkey3`); "存檔(&S)" stores the lending, "放棄(&U)" and the close box give it up. An
// item another workstation lent meanwhile is refused, read inside the save's transaction.
class borrowadd : public LendingForm
{
    Q_OBJECT
public:
    borrowadd();
    bool store() override;

protected:
    bool Init(const QVariantList &args) override;
};

// `retboradd` "物品歸還" (goods code, member code, document number): shows them; "確定(&O)" stores the return (the
// lending fields emptied), "取消(&C)" and the close box give it up.
class retboradd : public LendingForm
{
    Q_OBJECT
public:
    retboradd();
    bool store() override;

protected:
    bool Init(const QVariantList &args) override;
};

} // namespace touchkit
