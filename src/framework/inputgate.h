#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace framework {

// The framework's rules for an input control, attached to it as a child object (every input control of
// the framework makes one; a window may attach one to a plain Qt control as well):
// - the focus rule ("When"): the control takes the focus and input only while its window adds or edits
//   (pcondflag 1 or 3, or the control's own rule); otherwise Tab skips it, mouse and keyboard cannot change
//   it, and it keeps showing its value;
// - the function-key map: F3 presses the toolbar's save button, F4 its undo button, F5 … F12 move the focus
//   to the window's pfocus_f5 … pfocus_f12 (F2 and other keys are left to the control);
// - an optional leaving check ("Valid"): run when the focus leaves the control; a refusal gives the focus
//   back through a queued call. It never runs in state 7 (undoing), nor when the focus goes to a control
//   marked never-blocked (the toolbar's undo button), nor while another check is showing its message;
// - Enter in a one-line control (a text box, a drop-down list, a spinner, a check box or option) goes on to
//   the next control as Tab does, or presses the window's default button when it has one (the OK of a search
//   window); multi-line boxes, grids, buttons and the boxes a window gives an Enter of its own (keepEnter)
//   keep the key.
class InputGate : public QObject
{
    Q_OBJECT
public:
    enum Option {
        FocusRule = 0x1,
        FunctionKeys = 0x2,
        Default = FocusRule | FunctionKeys,
    };
    Q_DECLARE_FLAGS(Options, Option)

    explicit InputGate(QWidget *control, Options options = Default);
    ~InputGate() override;

    // The gate of a control, or of the control it proxies its focus to; null when none.
    static InputGate *of(const QWidget *control);
    QWidget *control() const { return m_control; }
    Options options() const { return m_options; }

    // Which states accept input (default: 1 and 3). A main-key box accepts only state 1.
    void setAcceptRule(std::function<bool(int condflag)> rule)
    {
        m_rule = std::move(rule);
        apply();
    }
    // Whether the control accepts the focus and input now (its window's state; always true without the
    // focus rule).
    bool accepts() const;
    // Brings the control's focus policy and read-only state in line with accepts(). The form calls it for
    // every gate when pcondflag changes; controls call it when their own rule changes.
    void apply();

    // The leaving check: true lets the focus go. Runs with the focus still reported on the next control.
    void setValid(std::function<bool()> valid) { m_valid = std::move(valid); }
    bool hasValid() const { return bool(m_valid); }
    const std::function<bool()> &validCheck() const { return m_valid; }
    // Runs the check as a toolbar action does before taking effect (no re-focus needed). A refusal that the
    // focus-out of this same control has just shown, with no input since, is reported without asking again.
    bool checkBeforeAction();

    // A key handler run before the function-key map (key boxes: F2); true when it handled the key.
    void setKeyHandler(std::function<bool(QKeyEvent *)> handler) { m_keyHandler = std::move(handler); }

    // The toolbar's undo button and anything else a leaving check must never hold back.
    static void markNeverBlocked(QWidget *widget);
    static bool isNeverBlocked(const QWidget *widget);
    // A box whose Enter means something of its own (a barcode entry, a cash box that works out the change):
    // the key stays with the box instead of moving on.
    static void keepEnter(QWidget *widget);
    // Whether a control takes the clerk's entry now: shown, enabled, reached by Tab, not a push button nor a box
    // that only shows a value (read-only), and open in the window's state when it has a gate. Enter walks to the
    // next such control, and a window's New or Edit starts at the first one when the main key box takes none.
    static bool takesEntry(const QWidget *widget);
    // A refused control waiting for its focus back (null when none).
    static QWidget *refocusPending();
    // Whether a leaving check is running (its message box may be open).
    static bool checking();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKey(QKeyEvent *event);
    bool handleEnter(QKeyEvent *event);
    void focusLeft(int reason);

    QPointer<QWidget> m_control;
    Options m_options;
    int m_designPolicy = 0; // Qt::FocusPolicy the control was made with
    std::function<bool(int)> m_rule;
    std::function<bool()> m_valid;
    std::function<bool(QKeyEvent *)> m_keyHandler;
    bool m_refusedOnLeave = false;
    int m_refusedState = 0; // the window state the refusal was made in
};

} // namespace framework

Q_DECLARE_OPERATORS_FOR_FLAGS(framework::InputGate::Options)
