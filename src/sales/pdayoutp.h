#pragma once

#include "framework/stdforms.h"
#include "sales/printtable.h"

#include <QVariantMap>

#include <vector>

namespace framework {
class bgetkey;
class chkbox;
class combo;
class pchoice_w;
class pchoice_x;
class prtseter;
} // namespace framework

namespace sales {

// One document as a batch print handed it to the report output.
struct BatchDocument
{
    QString tradeno;
    QString layout;
    documents::PrintRows rows; // only with setKeepRows(true)
    QVariantMap values;
};

// The batch print of stored sales `pdayoutp` ("銷貨整批列印處理"), opened from the sales menu with its pad and bar:
// the sales in a period, a number range and a customer range, of one warehouse or all, printed one after
// another in ascending number (to the printer as one job), each as the standard sales print prints it (layout,
// variables, 不印單價, the batch's page fill), with the page range and the export program applied to every
// document. F4 stops the run
// before the next document; the document being output completes. Its own session; it writes nothing.
class pdayoutp : public framework::stdforms
{
    Q_OBJECT
    Q_PROPERTY(int xpage_line READ xpageLine WRITE setXpageLine)
public:
    pdayoutp();

    framework::pchoice_x *period() const { return m_period; }
    framework::pchoice_w *numbers() const { return m_numbers; }
    framework::pchoice_w *customers() const { return m_customers; }
    framework::combo *warehouse() const { return m_warehouse; }
    framework::chkbox *noPriceBox() const { return m_noPrice; }
    framework::prtseter *printBar() const { return m_bar; }
    int xpageLine() const { return m_xpageLine; }
    void setXpageLine(int lines) { m_xpageLine = lines; }

    // The bounds as the panels hold them.
    BatchBounds bounds() const;
    // The print bar's run hook.
    void run(int mode, int first, int last, const QString &exportProgram);
    // The documents the last run handed to the output, in order.
    const std::vector<BatchDocument> &lastRun() const { return m_lastRun; }
    // Keep each document's rows as values too (BatchDocument::rows, every line field read), not only its number,
    // layout and variables: a run over many documents would hold every line of the batch.
    void setKeepRows(bool keep) { m_keepRows = keep; }

    // The right click on a customer box: the customer query window, whose chosen code goes into the box.
    void pickCustomer(framework::bgetkey *box);

protected:
    void load() override;
    bool Init(const QVariantList &args) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_xpageLine = 0;
    bool m_keepRows = false;
    framework::pchoice_x *m_period;
    framework::pchoice_w *m_numbers;
    framework::pchoice_w *m_customers;
    framework::combo *m_warehouse;
    framework::chkbox *m_noPrice;
    framework::prtseter *m_bar;
    std::vector<BatchDocument> m_lastRun;
};

} // namespace sales
