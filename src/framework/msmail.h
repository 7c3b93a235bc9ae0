#pragma once

#include <QString>
#include <QWidget>

namespace framework {

class scmdbtn;

// The mail panel `msmail`: one button `SCMDBTN1` "傳郵件" ("Mail") that hands a message — recipient `pmailaddr`,
// subject `pmaisub`, text `pmailtext` and, when not empty, the attachment `pmailattach` — to the workstation's
// mail client, whose own window lets the user confirm or change it and send it. The system cannot see whether
// the mail was sent, so success says that the mail was handed over, not that it was sent. The form set's
// `pkeyvalue` carries the outcome of the last send ("true" handed over, "false" failed).
class msmail : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString pmailaddr MEMBER pmailaddr)
    Q_PROPERTY(QString pmaisub MEMBER pmaisub)
    Q_PROPERTY(QString pmailtext MEMBER pmailtext)
    Q_PROPERTY(QString pmailattach MEMBER pmailattach)
public:
    explicit msmail(QWidget *parent = nullptr);
    QString pmailaddr, pmaisub, pmailtext, pmailattach;
    scmdbtn *scmdbtn1() const { return m_send; }
    // The button's work; true when the mail client took the message.
    bool send();

    // The message shown when the mail client took the message.
    static QString handedOverText();

private:
    scmdbtn *m_send;
};

} // namespace framework
