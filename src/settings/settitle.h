#pragma once

#include "framework/stdforms.h"

#include <QList>

class QPushButton;

namespace framework {
class getkey;
}

namespace settings {

// The company letterhead window: the company's name, address, English name and address lines, telephone,
// fax, e-mail and web address, the public values the prints and captions show. Modal, centred, in the editing
// state; confirming writes the settings file.
class settitle : public framework::stdforms
{
    Q_OBJECT
public:
    explicit settitle(QWidget *parent = nullptr);

    // The box of a letterhead value ("_xtitle" …); null for another name.
    framework::getkey *box(const QString &valueName) const;
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *quitButton() const { return m_quit; }
    void confirm();

    struct Field
    {
        QString label;
        QString valueName;
        int width; // Big5 bytes
    };
    static const QList<Field> &fields();

private:
    QList<framework::getkey *> m_boxes;
    QPushButton *m_confirm;
    QPushButton *m_quit;
};

} // namespace settings
