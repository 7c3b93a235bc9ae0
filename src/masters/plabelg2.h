#pragma once

#include "framework/stdforms.h"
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

// "貨品標籤列印": the list of barcode label rows over the work table selected by the caller (its alias in
// the opening argument); returns "1" to go on or "2" when quit.
class plabbrog2 : public framework::stdforms
{
    Q_OBJECT
public:
    plabbrog2();
    framework::xbrowse *browse() const { return m_browse; }
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *quitButton() const { return m_quit; }

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::xbrowse *m_browse;
    framework::scmdbtn *m_ok, *m_quit;
};

} // namespace masters
