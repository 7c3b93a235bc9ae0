#pragma once

#include "framework/stdforms.h"
#include "masters/plabbrolist.h"
#include "platform/labelstreams.h"

#include <QVariantMap>

class QLineEdit;

namespace framework {
class combo;
class fgetkey;
class pchoice_w;
class scmdbtn;
class stextbox;
class xbrowse;
} // namespace framework

namespace masters {

// "貨品條碼列印": barcode labels for a range of goods (optionally one goods kind) or for the lines of one
// sale, adjusted in the list `plabbrog2`, then sent to the printer kind of the barcode settings (third
// settings string, positions 27 to 89). Opened with (pad, bar[, "OUT", sales number]).
class plabelg2 : public framework::stdforms
{
    Q_OBJECT
public:
    plabelg2();
    framework::pchoice_w *range() const { return m_range; }
    framework::combo *kind() const { return m_kind; }
    QLineEdit *copies() const;
    framework::fgetkey *tradeno() const { return m_tradeno; }
    framework::scmdbtn *printButton() const { return m_print; }
    framework::scmdbtn *layoutButton() const { return m_layout; }
    framework::scmdbtn *programButton() const { return m_program; }
    framework::scmdbtn *exitButton() const { return m_exit; }

    // "條碼列印": one run from the settings and the window's fields.
    void printLabels();
    void adjustLayout();
    void adjustProgram();

protected:
    void sendLabels(const QList<platform::BarcodeLabelRow> &labels, QChar kind,
                    const platform::BarcodeLabelSettings &settings, const QString &work);
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    framework::pchoice_w *m_range;
    framework::combo *m_kind;
    framework::stextbox *m_copies;
    framework::fgetkey *m_tradeno;
    framework::scmdbtn *m_print, *m_layout, *m_program, *m_exit;
};

// "貨品標籤列印": the list of barcode label rows (count, code, name, barcode, price); no copy button.
class plabbrog2 : public LabelList
{
    Q_OBJECT
public:
    plabbrog2();
};

} // namespace masters
