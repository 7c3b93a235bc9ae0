#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace engine {
class Database;
}

namespace masters {

// The goods and customer imports: rows of a file prepared outside the system, taken by position through a
// column map of twenty slots, appended to or overwriting rows of the master in one transaction. Widget-free:
// the import windows and the tests drive it the same way.

enum class ImportKind { None = 0, Txt = 1, Csv = 2, Xls = 3 };
enum class ImportMode { Ignore, Replace }; // 忽略 / 取代

// One master's import: the table, its key field (slot 1) and the message for a name the master lacks.
struct MasterImportTarget
{
    QString table;
    QString keyField;
    QString missingFieldText;
    bool allowInteger; // the goods master's `bmark`
};
const MasterImportTarget &goodsImportTarget();
const MasterImportTarget &customerImportTarget();

constexpr int kImportSlots = 20;

// What a slot shows for a master field: type letter (a memo as "C" 250), length and decimals.
struct ImportSlot
{
    QString name; // the master field's name, lower case
    QChar type;   // 'C', 'N', 'D', 'I'
    int length = 0;
    int decimals = 0;
    bool memo = false;
};

// The slot a typed name gives: the master's field whose name equals the trimmed name in upper case; nullopt
// when the master has no such field (or its type cannot be imported).
std::optional<ImportSlot> importSlotFor(const engine::Database &db, const MasterImportTarget &target,
                                        const QString &typedName);
ImportSlot keySlot(const engine::Database &db, const MasterImportTarget &target);

// The kind test of a path: the upper-cased path contains the kind's extension anywhere.
bool pathMatchesKind(const QString &path, ImportKind kind);

// The records of a file, each a list of texts by position (before any conversion). `widths` are the Big5
// byte widths of the columns (read by TXT only). The first line of a CSV file and the first row of a sheet
// are headings and left out. False with `error` for a file that cannot be read as its kind.
struct ImportRecord
{
    qint64 line = 0; // line of the file (CSV/TXT) or row of the sheet, from 1
    QStringList values;
};
bool readImportFile(ImportKind kind, const QString &path, const std::vector<int> &widths,
                    std::vector<ImportRecord> *records, QString *error);

struct ImportRun
{
    ImportKind kind = ImportKind::Txt;
    QString path;
    ImportMode mode = ImportMode::Replace;
    // The typed names of slots 2-20 (index 0 is slot 1 and is ignored: it is always the key).
    std::array<QString, kImportSlots> names;
};

// Runs an import and returns the text of the information box that reports it ("S 更新完成", "S存檔不成功,請重存!",
// or the refusal of the map, the path or the file). Nothing is written unless every row read converts.
QString runImport(engine::Database &db, const MasterImportTarget &target, const ImportRun &run);

} // namespace masters
