#pragma once

#include "documents/documentwindow.h"

namespace framework {
class getkey;
}

namespace posting {

// The posting templates `model` "傳票分錄管理系統": a template's code "分錄代號" (taken from TSEQNO by getmno:
// previewed at New in the closed code box, taken at Save) and purpose "用途名稱" over its lines (line number, ledger
// account and its name, the debit and credit amount sources with their DBSOURCE names, the partner-account switch
// "參照", a remark). Save drops the lines without an account, writes the code into the header and every line and stores
// them through the framework's document save (no stock moves); Delete asks "是否確定刪除?" and removes the template
// with its lines, never the transfers that used it. Search, browse and print open modelsfmt, lookmodelbrs and pmodel.
class model : public documents::DocumentWindow
{
    Q_OBJECT
public:
    enum Column {
        ColLineNo,
        ColAccount,
        ColAccountName,
        ColDebit,
        ColDebitName,
        ColCredit,
        ColCreditName,
        ColSwitch,
        ColRemark
    };

    model();
    framework::getkey *nameBox() const { return m_name; }

    void newDocument() override;
    bool saveDocument() override;

protected:
    void load() override;
    void previewNumber() override;

private:
    void enterCell(int row, int column);
    QString sourceName(const QVariant &code) const;

    framework::getkey *m_name = nullptr;
    QHash<int, QString> m_sources; // DBSOURCE: code → name
};

// The template code of the getmno counter for a new template: the preview (`take` false) or the take.
QString templateCode(engine::DataSession &session, bool take);

} // namespace posting
