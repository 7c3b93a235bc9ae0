#pragma once

#include "touchkit/floor/floorcommands.h"
#include "touchkit/host/tshost.h"

#include <memory>

class QTimer;
class QHBoxLayout;

namespace framework {
class getkey;
class scmdbtn;
} // namespace framework

namespace touchkit {

class TableTile;

// The demo floor plan host `tsfloor` "觸控桌位": a button per area (`area` + code) choosing the current area, the
// table container `tablectn` with a tile per table row of the area (tablebtn, or qvtablebtn for a floor held as area
// rows) at its place, the command buttons `cmdbtn0` … `cmdbtn6` setting `pcmdtype`, 確定 (`okbtn`) acting on a
// collected selection and 取消 (`cancelbtn`) dropping it, the settings mode (`setbtn`) with the boxes getkey2 …
// getkey11 over tstable_v and its save (`savesetbtn`), and `timer1` repainting the tiles from their rows. Each action
// on a selection is one transaction: clearing frees the rows, their ordering marks and their orders' tables;
// reserving writes "保留中" on the free ones; merging writes tablebind 1 on the main table and the further ones and
// the main table's number in the further ones' btableno.
class tsfloor : public tshost, public FloorView
{
    Q_OBJECT
    Q_PROPERTY(int pcmdtype READ pcmdtype)
    Q_PROPERTY(QString pnowareano READ pnowareano)
    Q_PROPERTY(QString ppklist READ ppklist)
public:
    enum class Tiles { Tables, AreaRows };
    explicit tsfloor(QWidget *parent = nullptr, Tiles tiles = Tiles::Tables);
    ~tsfloor() override;

    int pcmdtype() const { return m_state.pcmdtype; }
    QString pnowareano() const { return m_state.pnowareano; }
    QString ppklist() const { return m_state.ppklist; }
    QTimer *timer1() const { return m_timer; }
    QWidget *tablectn() const { return m_tables; }
    TableTile *tile(int key) const;
    framework::scmdbtn *commandButton(int command) const;
    framework::scmdbtn *areaButton(const QString &area) const;
    StateColours colours;

    // The host's actions: the area shown, a command chosen, the selection acted on or dropped, the settings mode,
    // the repaint of every tile from its row.
    bool showArea(const QString &area);
    void chooseCommand(int command);
    bool actOnSelection();
    void dropSelection();
    void setSettingsMode(bool on);
    bool saveSettings();
    void repaintTiles();

    // FloorView
    FloorState &floorState() override { return m_state; }
    TouchData &floorData() override;
    TableTileView *tableTile(int key) override;
    void stopTimer() override;
    void startTimer() override;
    TableTileView *addTableTile(int key) override;
    void removeTableTile(int key) override;
    bool showSettingsRow(int key) override;
    std::optional<QString> callDialog(const QString &name, const QVariantList &args) override;
    void afterOrdering() override;
    QTime now() const override;
    StateColours stateColours() const override { return colours; }

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    TableTile *makeTile(int key);
    void showTile(TableTile &tile, const TableRow &row);
    void unmarkSelection();
    bool writeSelection(QString *error);

    Tiles m_kind;
    FloorState m_state;
    FloorCommands m_commands;
    QWidget *m_tables;
    QHBoxLayout *m_areas;
    QWidget *m_settings;
    QTimer *m_timer;
    framework::scmdbtn *m_ok = nullptr, *m_cancel = nullptr, *m_set = nullptr, *m_saveSet = nullptr;
};

} // namespace touchkit
