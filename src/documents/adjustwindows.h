#pragma once

#include "framework/stdforms.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace framework {
class chkbox;
class opkey;
class scmdbtn;
} // namespace framework

namespace documents {

class AdjustWindow;

// What one adjustment window offers.
enum class AdjustItem {
    Report, // the window's report layout, edited and then checked by loading it
    Screen, // its field-caption program (Scr_ + the adjusted window), edited and compiled
    Export, // its data-export program (ex_ + pfuture2), edited and compiled
};

struct AdjustMember
{
    QString name;    // registered name, e.g. "scr_output"
    QString caption; // window caption
    QList<AdjustItem> items;
    QStringList itemCaptions; // one per item, in option order
    int initialItem = 1;      // the option chosen when the window opens
    // The print window whose export program is edited; empty: the window's argument.
    QString exportOf;
    // The layout of the report item; the argument is the chosen layout option (1 when there is no choice).
    std::function<QString(int layoutOption)> layout;
    QStringList layoutOptions;   // a second option group choosing the layout ("一般", "照片"); empty: none
    int initialLayoutOption = 1; // its option chosen when the window opens
    // Check boxes choosing the layout instead (the adjuster's own, unticked when it opens): the layout function
    // then gets the number of the first ticked box, 0 when none is. `exclusiveChecks`: ticking one unticks the
    // others; `checksHidden`: not shown (the adjuster's own start-up program may show them).
    QStringList checks = {};
    bool exclusiveChecks = false;
    bool checksHidden = false;
    // The layout from the window as it stands (its option group and boxes together, or the choice of the print
    // window that opened it); when set, it decides instead of `layout`.
    std::function<QString(const AdjustWindow &window)> layoutFrom = {};
    // Items present in the option group but not shown (their numbers, from 1).
    QList<int> hiddenItems = {};
};

// A print window's member "調整處理視窗": Report, Screen and Export, the report item on `layout`.
AdjustMember printAdjustMember(const QString &printWindow, const QString &layout);

// The small modal windows "調  整  項  目" through which a site adjusts the layout, the field-caption program
// and the export program of a document window or print without a new release; each subsystem registers its
// members. Confirm carries out the chosen item; the
// window stays open until its close button. It changes no table and creates no file.
class AdjustWindow : public framework::stdforms
{
    Q_OBJECT
public:
    explicit AdjustWindow(AdjustMember member);
    framework::opkey *items() const { return m_items; }
    framework::opkey *layouts() const { return m_layouts; } // null without a layout choice
    QList<framework::chkbox *> checks() const { return m_checks; }
    framework::scmdbtn *confirmButton() const { return m_confirm; }
    framework::scmdbtn *closeButton() const { return m_close; }
    void confirm();

protected:
    bool Init(const QVariantList &args) override;

private:
    void adjustExport();

    AdjustMember m_member;
    framework::opkey *m_items;
    framework::opkey *m_layouts = nullptr;
    QList<framework::chkbox *> m_checks;
    framework::scmdbtn *m_confirm;
    framework::scmdbtn *m_close;
};

} // namespace documents
