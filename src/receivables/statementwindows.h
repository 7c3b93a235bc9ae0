#pragma once

#include "framework/stdforms.h"
#include "receivables/statementrows.h"

#include <QVariantMap>

#include <vector>

namespace framework {
class getkey;
class opkey;
class pchoice_w;
class pchoice_x;
class prtseter;
class slabel;
} // namespace framework

namespace receivables {

// The customer statements, one output per customer of the range that has a sale: `pctmde` ("客戶對帳單明細查詢列印",
// the lines of a billing month), `pctmde3` ("應收對帳單總計表", its documents) and `pctmded` ("期間客戶應收對帳單列印",
// lines or documents of a range of dates). Each print-bar button is one run over the customers, each handed to the
// output on its own (one printer job for the run); F4 stops the run between customers, the statement being output
// completes. Their own session; they write nothing.
class StatementWindow : public framework::stdforms
{
    Q_OBJECT
    // True: the previous unpaid balance is 0 on every statement (the opening program may set it; `pctmded` has no
    // such choice).
    Q_PROPERTY(bool pnoshowpdebt MEMBER m_noPreviousDebt)
public:
    explicit StatementWindow(StatementKind kind);

    StatementKind kind() const { return m_kind; }
    framework::getkey *monthBox() const { return m_month; } // null for `pctmded`
    framework::pchoice_w *customers() const { return m_customers; }
    framework::pchoice_x *period() const { return m_period; }   // `pctmded` only
    framework::opkey *formatChoice() const { return m_format; } // `pctmded` only
    framework::prtseter *printBar() const { return m_bar; }

    // The print bar's run hook.
    void run(int mode, int first, int last, const QString &exportProgram);
    // The statements the last run handed to the output, in order, with their layouts' values.
    const std::vector<Statement> &lastRun() const { return m_lastRun; }
    // Keep only the customers and values of the statements (a run over many customers keeps no rows).
    void setKeepRows(bool keep) { m_keepRows = keep; }

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    StatementOptions options(int mode) const;

    StatementKind m_kind;
    bool m_noPreviousDebt = false;
    bool m_keepRows = true;
    framework::getkey *m_month = nullptr;
    framework::pchoice_w *m_customers = nullptr;
    framework::pchoice_x *m_period = nullptr;
    framework::opkey *m_format = nullptr;
    framework::prtseter *m_bar = nullptr;
    std::vector<Statement> m_lastRun;
};

// Registers `pctmde`, `pctmde3` and `pctmded`.
void registerStatementWindows();

} // namespace receivables
