#pragma once

#include "framework/stdforms.h"

#include <QString>

class QPushButton;

namespace engine {
class Database;
}

namespace framework {
class stextbox;
class xbrowse;
} // namespace framework

namespace masters {

// --- one level of the address tree (widget-free) ----------------------------------------------------------

// The work table of the maintenance window: the six fields of ADDR and the tick `tranmk` (1 written at save).
QString createAddressWorkTable(engine::Database &db, QString *error);
// Replaces the work table's rows with the children of `parent` in `serno` order, unticked; the rows loaded.
qint64 loadAddressLevel(engine::Database &db, const QString &workTable, const QString &parent);
// Writes the ticked rows of the work table, in their order, in one transaction: a row whose serno is in ADDR
// (at any level) has its name, postal code and remark overwritten; any other row is added under `parent`
// with the type of the level's highest row and a new serno, the highest in ADDR with the level's first digit
// (the parent's plus one, "1" on level 1) plus one, taken inside the transaction so that two workstations
// saving at once cannot make one code twice. False when nothing was written.
bool saveAddressLevel(engine::Database &db, const QString &workTable, const QString &parent);

// --- the window -------------------------------------------------------------------------------------------------

// The address maintenance "全省地址維護處理": picks a city and a district, loads the level they name into an
// editable list, writes the ticked rows back, and opens the import and the postal conversion.
class addredit : public framework::stdforms
{
    Q_OBJECT
public:
    explicit addredit(QWidget *parent = nullptr);

    framework::stextbox *cityBox() const { return m_city; }
    framework::stextbox *districtBox() const { return m_district; }
    framework::xbrowse *list() const { return m_list; }
    QPushButton *loadButton() const { return m_load; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *importButton() const { return m_import; }
    QPushButton *convertButton() const { return m_convert; }
    QPushButton *quitButton() const { return m_quit; }
    QString workTable() const { return m_work; }
    // The level the chosen codes name: the district, else the city, else the cities (blank).
    QString currentParent() const;
    // A pick in one of the two boxes (as their pickers make it).
    void pickCity();
    void pickDistrict();

protected:
    void load() override;
    void unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadLevel();
    void save();
    void openImport();
    bool pick(const QString &parent, QString *code, framework::stextbox *box);

    framework::stextbox *m_city;
    framework::stextbox *m_district;
    framework::xbrowse *m_list;
    QPushButton *m_load, *m_save, *m_import, *m_convert, *m_quit;
    QString m_work;
    QString m_cityCode, m_districtCode;
};

} // namespace masters
