#pragma once

#include "settings/settingsform.h"

namespace settings {

// The consignment settings window (opened as "setstmark"; its form set is named "setmark", as the ledger
// settings window's is): date format, decimals, login, tax and currency defaults, the purchase and
// consignment price defaults and print formats, the numbering of purchase and consignment documents with their
// live counters, the captions of the user-defined fields, the main-window pictures and barcode-label printing.
// Modal, centred, in the editing state; the save writes the settings file and asks for a restart.
class setstmark : public SettingsForm
{
    Q_OBJECT
public:
    explicit setstmark(QWidget *parent = nullptr);
    void save() override;

    // The picture folder a blank or fresh ("0" × 40) stored folder opens with.
    static QString defaultPictureFolder(); // "jpg\"

private:
    void buildGeneral();
    void buildOperation();
    void buildNumbering();
    void buildCustomFields();
    void buildBarcode();
    void showBase16Unit();

    framework::opkey *m_base16 = nullptr;
    framework::stextbox *m_base16Unit = nullptr;
    QWidget *m_base16Caption = nullptr;
};

} // namespace settings
