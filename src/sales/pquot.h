#pragma once

#include "documents/printoutput.h"

#include <QString>
#include <QVariantMap>

namespace engine {
class DataSession;
}

namespace framework {
class opkey;
class prtseter;
} // namespace framework

namespace sales {

// The quotation print: the lines of the quotation window's current quotation (`qitem_v`) copied into a
// temporary print table, with the general layout's blank fill, and the layout's values from the header.
struct QuotationPrint
{
    QString file;  // the temporary table (runtime::erasetemp removes it)
    QString alias; // its cursor in the session
    QString layout;
    QVariantMap values;
};
// `type` 1 general ("rpquot", filled to whole pages of getNmark('3',37,2) lines), 2 photo ("rpquotf", no fill).
// Nothing when the print table cannot be made (the message was shown).
std::optional<QuotationPrint> buildQuotationPrint(engine::DataSession &session, int type);

// `pquot` ("報價單列印選擇"): the layout choice and the print bar, over the quotation window's views. It works
// with the rights of the window that opened it.
class pquot : public documents::DocumentPrintWindow
{
    Q_OBJECT
public:
    pquot();
    framework::opkey *layoutChoice() const { return m_type; }
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::opkey *m_type;
    framework::prtseter *m_bar;
};

} // namespace sales
