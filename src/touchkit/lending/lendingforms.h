#pragma once

#include "framework/stdforms.h"

namespace framework {
class getkey;
class scmdbtn;
} // namespace framework

namespace touchkit {

// What the two lending forms share: the goods item's TSGOODS row opened as `tsgoods_v` in the form's own session
// (a row added when the goods has none yet), its lending fields written by the one document save in a transaction
// on TS, and the reply of the tile's flag lChkmark ("T" or "F") as the form's pkeyvalue. Opened from a server-only
// tile (gobjs) the form takes one more argument after its own, true: the lending is then stored on the server road
// (TouchData::storeLending, one server transaction) and nothing local is opened or written. A failed save keeps
// every entry of the form; closing it without storing changes nothing.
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
    // `reply` is lChkmark as the form opens; `stored` what it becomes once the form has stored; `arguments` the count
    // of the form's own arguments (the server road's mark follows them).
    LendingForm(const QString &name, const QString &caption, bool reply, bool stored, int arguments);
    void load() override;
    // Opens the goods' row; its arguments start with the goods code.
    bool Init(const QVariantList &args) override;
    framework::getkey *addBox(const QString &caption);
    // Stores member, document and date (a lending when the member is given, else a return): into the row by the
    // document save, or on the server road.
    bool write(const QString &ctmno, const QString &tradeno, const QDate &bedate);

private:
    // The reply of a stored form, and the form released.
    bool stored();

    QString m_goodno;
    bool m_stored;
    int m_arguments;
    bool m_server = false;
    QList<framework::getkey *> m_boxes;
    framework::scmdbtn *m_ok = nullptr, *m_quit = nullptr;
};

// `borrowadd` "物品借出" (goods code, member code[, server road]): the member (`getkey1`), the valid-until date
// (`getkey2`) and the lending document's number (`getkey3`); "存檔(&S)" stores the lending, "放棄(&U)" and the close
// box give it up. An item another workstation lent meanwhile is refused, read inside the save's transaction.
class borrowadd : public LendingForm
{
    Q_OBJECT
public:
    borrowadd();
    bool store() override;

protected:
    bool Init(const QVariantList &args) override;
};

// `retboradd` "物品歸還" (goods code, member code, document number[, server road]): shows them; "確定(&O)" stores the
// return (the lending fields emptied), "取消(&C)" and the close box give it up.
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
