#pragma once

#include "framework/stdforms.h"

#include <QString>

namespace framework {
class getkey;
class scmdbtn;
class sgrid;
} // namespace framework

namespace consignment {

// The colour picker "顏色選擇視窗": the palette CT_CAPCR10_SV, ten colours a row shown as code.name; a double click
// adds the colour's name and code to the two "已選顏色" lists (the same colour may go in twice). OK sets nColorchk
// 1, cColornolist and cColorlist (each entry followed by ",") and hands back the codes; cancel empties both lists
// and sets nColorchk 0.
class coloradd : public framework::stdforms
{
    Q_OBJECT
public:
    coloradd();

    framework::sgrid *palette() const { return m_grid; }
    framework::getkey *namesBox() const { return m_names; }
    framework::getkey *codesBox() const { return m_codes; }
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *quitButton() const { return m_quit; }

    // The colour of slot `column` (0-based) of palette row `row` added to both lists.
    void addColour(int row, int column);
    void ok();
    void quit();

protected:
    bool Init(const QVariantList &args) override;
    void unload() override;

private:
    framework::sgrid *m_grid = nullptr;
    framework::getkey *m_names = nullptr, *m_codes = nullptr;
    framework::scmdbtn *m_ok = nullptr, *m_quit = nullptr;
    QString m_alias;
    QString m_nameList, m_codeList;
};

} // namespace consignment
