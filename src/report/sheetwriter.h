#pragma once

#include "engine/decimal.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace engine {
class Cursor;
}

namespace report {

class RowEvaluator;

// The spreadsheet report writer: lists a cursor into a formatted .xlsx sheet, driven by the caller's
// variables (`nFieldn`, `cFldtype1` …, `cFunction`, `nMidcol`, `nHeadline`, `cHead1` …, `nContentline`,
// `nLinetype`, `cSubmark`, `cEndstatus` and the hook names `cTitleprg` … `cEndprg`). The caller's variables
// are `vars` (names without regard to case); the writer leaves its own running values there too (`nRow`,
// `nCounter`, `nSubcounter`, `cSavedata`, `cExitmark`), so hook programs read and change them.
class SheetWriter
{
public:
    // Runs a hook program by name (the caller finds it in the program folder); false when it failed.
    using HookRunner = std::function<bool(const QString &program)>;

    SheetWriter(engine::Cursor *cursor, QVariantMap *vars, HookRunner hooks = {});
    ~SheetWriter();
    SheetWriter(const SheetWriter &) = delete;
    SheetWriter &operator=(const SheetWriter &) = delete;

    // `eprint`: the title block, the caption row, every row from the cursor's current row to its end (or to
    // `cEndstatus`, or until a hook sets `cExitmark` to "1"), subtotal rows at group changes and the end
    // row, into `file`. False with the reason (a malformed descriptor has shown "W欄位設定格式錯誤!" and
    // the descriptor; nothing is written then).
    bool eprint(const QString &file, QString *error = nullptr);

    // A value of the run (the caller's variables and the writer's own, without regard to case).
    QVariant value(const QString &name) const { return var(name); }

    // The pieces a hook program calls while the run is on.
    bool listtitle();
    void listdata(int count, const QString &rowText, int code = 1);
    void eprint_s();
    void eprint_e();
    // `pctmtott_e`, the totals row an installation's export programs name in `cEndprg`: one row of `nFieldn`
    // boxed text cells, "合計：" and then the texts of the named value `nFuntot` (a list; its element i, counted
    // from 1, for cell i, trimmed; element 1 is not read), each in its column's font and size.
    void pctmtott_e();

    // One column of the descriptors.
    struct Column
    {
        QString expr, caption;
        QChar type;
        int decimals = 0;
        double width = 8.38;
        int fontDigit = 0, styleDigit = 0, size = 0;
        engine::Decimal subsum, totsum;
    };
    const QList<Column> &columns() const { return m_columns; }
    // A column descriptor "S,2,0012,12,11,00,金額,amount"; false when it holds fewer than seven commas.
    static bool parseDescriptor(const QString &descriptor, Column *column);

private:
    struct Sheet;
    QVariant var(const QString &name) const;
    void setVar(const QString &name, const QVariant &value);
    QString textVar(const QString &name) const; // "" unless text of at least one character
    int intVar(const QString &name) const;
    bool runHook(const QString &name);
    bool readColumns(bool notice);
    void writeCell(int col, const QString &cell, int code, int count, bool last);

    engine::Cursor *m_cursor;
    QVariantMap *m_vars;
    HookRunner m_hooks;
    std::unique_ptr<RowEvaluator> m_eval;
    std::unique_ptr<Sheet> m_sheet;
    QList<Column> m_columns;
    QString m_error;
};

// A routine of the program that an export program may name as a hook program (the trial balance's end routine
// "ptrial_e"): the writer runs it, given itself, in place of a program of that name. Registered once at start-up;
// names without regard to case.
using SheetRoutine = std::function<void(SheetWriter &writer)>;
void registerSheetRoutine(const QString &name, SheetRoutine routine);

} // namespace report
