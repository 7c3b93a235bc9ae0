#pragma once

#include "documents/printoutput.h"
#include "posting/partneritem.h"

namespace engine {
class DataSession;
}
namespace framework {
class pchoice_w;
class prtseter;
} // namespace framework

namespace posting {

// The printed name of an amount source (the template print's fixed list: 1 "單別未稅額" … 13 "存貨", 21
// "總額(不含現金)"); any other code an empty name.
QString amountSourceName(int code);

// The template print's table: one row per template line of the templates whose code lies from `from` to `to`, both
// included (reversed: no row), by template code (a template's lines in the order stored), with the template's
// purpose and the two sources' printed names: modelno, mname, itemno, dbno1, dbname1, dbno2, dbname2, smark.
documents::PrintRows templatePrintRows(engine::DataSession &session, const QString &from, const QString &to);
// The partner-account print's table: every field of the member's rows whose partner code lies from `from` to `to`,
// both included, in code order (a partner's rows in the order stored).
documents::PrintRows partnerItemRows(engine::DataSession &session, const PartnerItemMember &member, const QString &from,
                                     const QString &to);

// The prints of the templates (`pmodel` "傳票分錄設定資料列印", form set `stdforms`, on `rpmodel`, no program-adjust
// button) and of the partners' accounts (`pctmitem` "客戶科目列印" on `rpctmitem`, `psupitem` "廠商科目列印" on
// `rpsupitem`, their adjustment windows scr_pctmitem and scr_psupitem): a code range prefilled with the smallest and
// the greatest code, the print bar; modal in the opener's session, offering the opener's rights. The layouts name
// the account or the partner through the opener's chart or master (items, ctm, sup).
class postingprint : public documents::DocumentPrintWindow
{
    Q_OBJECT
public:
    enum class Of { Templates, Customers, Suppliers };
    explicit postingprint(Of of);
    framework::pchoice_w *range() const { return m_range; }
    framework::prtseter *printBar() const { return m_bar; }
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    bool Init(const QVariantList &args) override;

private:
    Of m_of;
    framework::pchoice_w *m_range;
    framework::prtseter *m_bar;
};

} // namespace posting
