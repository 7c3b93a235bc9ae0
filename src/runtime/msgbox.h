#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace runtime {

// Answer codes of a message box (the platform's standard results); 0 when no box was shown.
enum MessageAnswer : int {
    NoAnswer = 0,
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerAbort = 3,
    AnswerRetry = 4,
    AnswerIgnore = 5,
    AnswerYes = 6,
    AnswerNo = 7,
};

enum class MessageIcon { Information, Stop, Question, Exclamation };

// One message box to show: what the kind letter chose. `buttons` are answer codes in order; the first is the
// default button. `english` is the captions switch (0/97 "!"), so a UI words its buttons to match the title.
struct MessageRequest
{
    QChar kind; // upper case: S W X Y Z R I
    QString title;
    QString text; // the message, trimmed, carriage returns turned into line breaks
    MessageIcon icon = MessageIcon::Information;
    QList<int> buttons;
    bool english = false;
};

// What shows the boxes and notices. The runtime has no widgets: the window framework installs the real one
// at start-up, tests install a recording fake.
class MessageUi
{
public:
    virtual ~MessageUi();
    // Shows a modal box and returns the answer of the chosen button (one of request.buttons; a box closed
    // without a choice answers Cancel when it has a Cancel button).
    virtual int ask(const MessageRequest &request) = 0;
    // Shows a notice in the main window, replacing the one on screen. `pause`: waits until a key is pressed or
    // the mouse clicked, and the notice stays afterwards ("D"); otherwise returns at once and the next key
    // press or click removes it ("C").
    virtual void notice(const QString &text, bool pause) = 0;
    // Removes the notice on screen, if any.
    virtual void clearNotice() = 0;
};

// Installs the UI (not owned); nullptr removes it. Without a UI, msgbox logs the message and answers 0.
void setMessageUi(MessageUi *ui);
MessageUi *messageUi();

// The captions switch of the procedure library and the window framework: position 97 of string 0 is "!".
bool englishCaptions();

// The box a text asks for, without showing it; nullopt for the notices and for a text that shows nothing.
std::optional<MessageRequest> messageRequestFor(const QString &text);

// The caption of an answer's button, in the wording of the title set.
QString answerButtonText(int answer, bool english);

// Shows the message, question or notice chosen by the text's first character (the kind letter) and returns
// the answer code; the second form also leaves the answer in the caller's `nchoice`.
int msgbox(const QString &text);
int msgbox(const QString &text, int &nchoice);

// A box with an OK button under a caption of its own, outside the kind letters (the service console, the
// mail sender's result): information or stop icon; carriage returns start new lines. Without a message
// window the box is logged and answers 0.
int plainBox(const QString &title, const QString &text, MessageIcon icon = MessageIcon::Information);

} // namespace runtime
