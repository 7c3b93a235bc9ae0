#pragma once

#include "framework/stdforms.h"
#include "masters/masterimport.h"

#include <array>

class QLabel;
class QPushButton;

namespace framework {
class opkey;
class stextbox;
} // namespace framework

namespace masters {

// The goods import "貨品基本資料匯入" and, with another master, the customer import "客戶基本資料匯入": the
// kind of the file, its path, what an existing code does, and the twenty-slot column map that names the master
// field each column fills (slot 1 is always the code). The map lives only while the window is open. Modal, in
// the editing state, with no adjustment program and no log rows; the import itself is runImport().
class goodsin : public framework::stdforms
{
    Q_OBJECT
public:
    explicit goodsin(const MasterImportTarget &target = goodsImportTarget(),
                     const QString &formSetName = QStringLiteral("goodsin"), QWidget *parent = nullptr);

    framework::opkey *kindGroup() const { return m_kind; }
    framework::stextbox *pathBox() const { return m_path; }
    framework::opkey *modeGroup() const { return m_mode; }
    // Slot 1 … 20: the field-name box and the three shown values.
    framework::stextbox *nameBox(int slot) const { return m_names[size_t(slot - 1)]; }
    QString shownType(int slot) const;
    int shownLength(int slot) const;
    int shownDecimals(int slot) const;
    QPushButton *browseButton() const { return m_browse; }
    QPushButton *importButton() const { return m_import; }
    QPushButton *quitButton() const { return m_quit; }

protected:
    void formInit() override;
    bool Init(const QVariantList &args) override;

private:
    bool leaveSlot(int slot);
    void showSlot(int slot, const ImportSlot &s);
    void browse();
    void runImportNow();

    const MasterImportTarget &m_target;
    framework::opkey *m_kind;
    framework::stextbox *m_path;
    framework::opkey *m_mode;
    std::array<framework::stextbox *, kImportSlots> m_names{};
    std::array<QLabel *, kImportSlots> m_types{}, m_lengths{}, m_decimals{};
    QPushButton *m_browse;
    QPushButton *m_import;
    QPushButton *m_quit;
};

// The customer import: the goods import over `CTM`.
class ctmin : public goodsin
{
    Q_OBJECT
public:
    explicit ctmin(QWidget *parent = nullptr);
};

} // namespace masters
