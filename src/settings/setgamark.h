#pragma once

#include "settings/settingsform.h"

namespace settings {

// The ledger settings window (opened as "setgamark"; its form set is named "setmark", as the consignment
// settings window's is): date format, colour and folders, the options of vouchers, books and statements, the
// account codes of nine ledger roles, the options of the posting runs and the custom main-window pictures.
// Modal, centred, in the editing state; the save writes the settings file.
class setgamark : public SettingsForm
{
    Q_OBJECT
public:
    explicit setgamark(QWidget *parent = nullptr);
    void save() override;

private:
    void buildGeneral();
    void buildAccounts();
    void buildPosting();
    void buildPictures();
};

} // namespace settings
