#pragma once

#include "framework/stdforms.h"
#include "settings/markbinding.h"

#include <QColor>

#include <functional>
#include <optional>

class QLabel;

namespace settings {

// The colour dialog the "更改顏色" buttons open on the colour in use (tests replace it); nullopt when cancelled.
using ColorChooser = std::function<std::optional<QColor>(const QColor &initial, QWidget *parent)>;
void setColorChooser(ColorChooser chooser); // empty: the platform's colour dialog

// A window colour as the system stores it (red + 256 × green + 65536 × blue).
qint64 rgbNumber(const QColor &color);

// Whether a marker file (any letter case) lies beside the program.
bool hasMarkerFile(const QString &name);

// The base of the settings windows: a form set in the editing state whose controls are bound to settings
// positions (MarkBinder), with a page frame, the confirm button `Scmdbtn1` and the quit button `Scmdbtn2`,
// and the live counter boxes of its pages. The windows build their pages in their constructors and give the
// save; the quit button closes without writing anything.
class SettingsForm : public framework::stdforms
{
    Q_OBJECT
public:
    // `menuName` is the name the menus open the window by when it differs from the form-set name: while the
    // window is open it is the public object of that name too, so the menus' open-window test finds it.
    SettingsForm(const QString &formSetName, const QString &caption, QWidget *parent = nullptr,
                 const QString &menuName = {});

    const MarkBinder &binder() const { return m_binder; }
    // The control bound at a settings position (tests and site programs reach controls this way too).
    QWidget *markControl(QChar key, int pos) const { return m_binder.control(key, pos); }
    framework::stdpage *pages() const { return m_pages; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *quitButton() const { return m_quit; }
    // The counter box of a counter field (null when the window has none).
    framework::stextbox *counterBox(const QString &field) const;

    // The confirm button's work.
    virtual void save() = 0;

protected:
    // A page of the frame; its rows are laid out by the builder returned.
    PageBuilder addPage(const QString &caption);
    // Loads every bound control and counter box (the window calls it once its pages are built).
    void loadAll();
    bool Init(const QVariantList &args) override;
    void unload() override;
    // Writes the settings file; a failure shows its message and returns false.
    bool writeSettingsFile();

    // The colour sample " 背   景 " with its button "更改顏色" on a page; the sample starts at `_xformrgb`.
    void addColourSample(PageBuilder &page, const QString &caption, const QString &sampleText);
    qint64 chosenColour() const { return m_colour; }
    void chooseColour();

    // The temp-folder and backup boxes of the public values, 30 characters each.
    framework::stextbox *m_temppath = nullptr;
    framework::stextbox *m_bkdisk = nullptr;
    framework::stextbox *m_bkdir = nullptr;
    void loadFolders();
    // Takes the three boxes and the colour over into the running program.
    void takeOverPublicValues();
    // The folders of the temporary-folder and backup-drive boxes, checked before anything is taken over: one that
    // cannot be used shows why, with the box's name, puts the focus in its box and returns false.
    bool foldersUsable();

    MarkBinder m_binder;
    std::vector<CounterField *> m_counters;

private:
    void showColour(qint64 rgb);

    QString m_menuName;
    framework::stdpage *m_pages;
    QPushButton *m_confirm;
    QPushButton *m_quit;
    QLabel *m_sample = nullptr;
    qint64 m_colour = 0;
};

// The temp folder as the running program takes it from a box: trimmed, ending in a folder separator (a blank
// box gives the root folder).
QString tempFolderFromBox(const QString &text);
// A public value shown in a box of `width` bytes: padded or cut to it.
QString boxText(const QString &value, int width);

// Shared by both settings windows of the form set "setmark": the custom main-window pictures (switch 1/115,
// folder '0'/1-40, header '0'/41-50, logo '0'/51-60). Returns the group's frame.
QWidget *addPictureGroup(PageBuilder &page, const QString &title);
// A stored picture folder as its box opens it: blank or forty "0" give "jpg\".
void openPictureFolder(MarkBinder &binder);
// The '0' string made exactly 400 bytes long, filled with "0" characters.
void normaliseZeroString();
// Cuts a settings string after position 400.
void cutAfter400(QChar key);

} // namespace settings
