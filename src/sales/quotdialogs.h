#pragma once

#include "framework/stdforms.h"

#include <optional>

namespace framework {
class fgetkey;
class showgrid;
} // namespace framework

namespace sales {

// `quotadd` ("報價單複製輸入視窗"): asks for the stored quotation to copy into the one being written. OK hands back
// the number, ten characters blank-padded; Quit an empty text.
class quotadd : public framework::stdforms
{
    Q_OBJECT
public:
    quotadd();
    framework::fgetkey *numberBox() const { return m_number; }
    void ok();
    void quit();

private:
    framework::fgetkey *m_number;
};

// `choiceqt` ("報價單或銷貨單資料選擇視窗"): names either a quotation or an earlier sale to copy into a sale. It hands
// its choice back in the opener's session variables lcQuotno and lcTradeno (ten characters each, blank when
// not chosen; both empty after Quit). Opened with the argument "Q" it offers the quotation box only (the
// five-line sales window copies quotations only).
class choiceqt : public framework::stdforms
{
    Q_OBJECT
public:
    choiceqt();
    framework::fgetkey *quotationBox() const { return m_quotno; }
    framework::fgetkey *saleBox() const { return m_tradeno; }
    void ok();
    void quit();

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::fgetkey *m_quotno;
    framework::fgetkey *m_tradeno;
};

// `lookquot1` ("報價單據瀏覽"): the list of a customer's quotations that the opener has selected (the cursor named
// by the first argument, "quotlist" without one); hands back the chosen quotation number (10 characters), or an
// empty text when the user quits.
class lookquot1 : public framework::stdforms
{
    Q_OBJECT
public:
    lookquot1();
    framework::showgrid *list() const { return m_list; }
    void choose();

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::showgrid *m_list;
    QString m_alias;
};

// Registers quotadd, choiceqt, lookquot1 and pquot.
void registerQuotationDialogs();

} // namespace sales
