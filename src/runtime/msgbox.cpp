#include "runtime/msgbox.h"

#include "runtime/settings.h"

#include <QDebug>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

MessageUi *g_ui = nullptr;

// Only blanks are trimmed: a message may end with a line break on purpose.
QString trimBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ')
        ++b;
    while (e > b && s.at(e - 1) == u' ')
        --e;
    return s.mid(b, e - b);
}

QString messageOf(const QString &text)
{
    QString m = trimBlanks(text.mid(1));
    m.replace(u"\r\n"_s, u"\n"_s);
    m.replace(u'\r', u'\n');
    return m;
}

} // namespace

MessageUi::~MessageUi() = default;

void setMessageUi(MessageUi *ui)
{
    g_ui = ui;
}

MessageUi *messageUi()
{
    return g_ui;
}

bool englishCaptions()
{
    return getNmark(u'0', 97, 1) == u"!"_s;
}

QString answerButtonText(int answer, bool english)
{
    switch (answer) {
    case AnswerOk:
        return english ? u"OK"_s : u"確定"_s;
    case AnswerCancel:
        return english ? u"Cancel"_s : u"取消"_s;
    case AnswerAbort:
        return english ? u"&Abort"_s : u"中止(&A)"_s;
    case AnswerRetry:
        return english ? u"&Retry"_s : u"重試(&R)"_s;
    case AnswerIgnore:
        return english ? u"&Ignore"_s : u"略過(&I)"_s;
    case AnswerYes:
        return english ? u"&Yes"_s : u"是(&Y)"_s;
    case AnswerNo:
        return english ? u"&No"_s : u"否(&N)"_s;
    default:
        return QString();
    }
}

std::optional<MessageRequest> messageRequestFor(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    MessageRequest r;
    r.kind = text.at(0).toUpper();
    r.text = messageOf(text);
    r.english = englishCaptions();
    struct Kind
    {
        char16_t letter;
        QString title;
        MessageIcon icon;
        QList<int> buttons;
    };
    static const QList<Kind> kinds = {
        {u'S', u"訊息視窗"_s, MessageIcon::Information, {AnswerOk}},
        {u'W', u"警示視窗"_s, MessageIcon::Stop, {AnswerOk}},
        {u'X', u"警示視窗"_s, MessageIcon::Stop, {AnswerOk, AnswerCancel}},
        {u'Y', u"選擇視窗"_s, MessageIcon::Question, {AnswerYes, AnswerNo}},
        {u'Z', u"選擇視窗"_s, MessageIcon::Question, {AnswerYes, AnswerNo, AnswerCancel}},
        {u'R', u"訊息視窗"_s, MessageIcon::Question, {AnswerRetry, AnswerCancel}},
        {u'I', u"訊息視窗"_s, MessageIcon::Question, {AnswerAbort, AnswerRetry, AnswerIgnore}},
    };
    const auto it = std::find_if(kinds.begin(), kinds.end(), [&](const Kind &k) { return r.kind == k.letter; });
    if (it == kinds.end())
        return std::nullopt;
    r.title = it->title;
    r.icon = it->icon;
    r.buttons = it->buttons;
    if (r.english)
        r.title = u"Message window"_s;
    return r;
}

int msgbox(const QString &text)
{
    if (text.isEmpty())
        return NoAnswer;
    const QChar kind = text.at(0).toUpper();
    if (kind == u'D' || kind == u'C') {
        if (g_ui)
            g_ui->notice(messageOf(text), kind == u'D');
        else
            qInfo().noquote() << "notice:" << messageOf(text);
        return NoAnswer;
    }
    const std::optional<MessageRequest> request = messageRequestFor(text);
    if (!request)
        return NoAnswer;
    if (!g_ui) {
        // No window to ask in (a batch run, a test without a fake): the message is logged and nothing was
        // chosen, which every caller takes as a refusal.
        qWarning().noquote() << "msgbox without a message window:" << request->title << request->text;
        return NoAnswer;
    }
    const int answer = g_ui->ask(*request);
    return request->buttons.contains(answer) ? answer : NoAnswer;
}

int msgbox(const QString &text, int &nchoice)
{
    nchoice = msgbox(text);
    return nchoice;
}

int plainBox(const QString &title, const QString &text, MessageIcon icon)
{
    MessageRequest r;
    r.kind = icon == MessageIcon::Stop ? u'W' : u'S';
    r.title = title;
    r.text = QString(text).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    r.icon = icon;
    r.buttons = {AnswerOk};
    r.english = englishCaptions();
    if (!g_ui) {
        qWarning().noquote() << "message box without a message window:" << r.title << r.text;
        return NoAnswer;
    }
    return g_ui->ask(r) == AnswerOk ? AnswerOk : NoAnswer;
}

} // namespace runtime
