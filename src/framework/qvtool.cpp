/*
 * Runs a modal text console as a small state machine: one or two input lines whose meaning is held
 * in m_step. Enter leads to confirm(), which reads the inputs for the current step, acts on them
 * and uses ask() or backToMenu() to put the next question. choose() turns a menu key into the
 * first question of its branch, and answers needed by a later step wait in members such as
 * m_stringKey, m_position, m_variable and m_server. Changed settings go through the shared runtime
 * environment and settings objects and are written by saveSettings(), whose result decides whether
 * success is reported.
 */
#include "framework/qvtool.h"

#include "engine/big5.h"
#include "framework/scriptbinding.h"
#include "framework/versview.h"
#include "runtime/activitylog.h"
#include "runtime/env.h"
#include "runtime/folders.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/sqlaccess.h"
#include "runtime/wording.h"
#include "script/scripthost.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace framework {

namespace {

constexpr int kColumns = 70;
constexpr int kRows = 20;
// Three entries of 23 positions take 69 of the 70 columns. redraw() breaks the line after the
// third entry, so the width and that count have to change together.
constexpr int kEntryWidth = 23; // three entries to a line
constexpr int kShownValue = 40; // a value is offered at least this wide

struct Entry
{
    QChar key;
    const char16_t *chinese;
    const char16_t *english;
};

// The order here is the order on the screen, filled row by row: sixteen entries give five full
// lines and a sixth with one. An entry only shows a key; what the key does is decided in choose().
const Entry kEntries[] = {
    {u'1', u"[1].設定參數", u"[1].set param"},   {u'2', u"[2].設定參數2", u"[2].set param2"},
    {u'3', u"[3].設定參數3", u"[3].set param3"}, {u'4', u"[4].設定參數4", u"[4].set param4"},
    {u'5', u"[5].設定參數5", u"[5].set param5"}, {u'6', u"[6].設定參數6", u"[6].set param6"},
    {u'7', u"[7].設定參數7", u"[7].set param7"}, {u'8', u"[8].設定參數8", u"[8].set param8"},
    {u'9', u"[9].設定參數9", u"[9].set param9"}, {u'A', u"[A].設定參數0", u"[A].set param0"},
    {u'B', u"[B].設定變數", u"[B].set var"},     {u'C', u"[C].執行指令", u"[C].run command"},
    {u'G', u"[G].暫存路徑", u"[G].temp path"},   {u'J', u"[J ].Sql通道測試", u"[J].Sql conn test"},
    {u'K', u"[K].選擇頁數", u"[K].Select page"}, {u'0', u"[0 ].結束作業", u"[0].quit"},
};

QFont consoleFont()
{
    QFont f;
    // The families are tried in this order; the style hint steers the choice to a typewriter face
    // when none of them is installed.
    f.setFamilies({u"新細明體"_s, u"PMingLiU"_s, u"AR PL UMing TW"_s, u"AR PL UMing TW MBE"_s, u"monospace"_s});
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(12);
    return f;
}

// A value as the console offers it: trimmed and padded to 40 positions (Big5 bytes, as the settings count
// them). A longer value is offered whole, so that confirming it unchanged keeps it.
QString offered(const QString &value)
{
    const QString v = value.trimmed();
    // The width counts a Chinese character as two positions: three of them have width 6 and get 34
    // positions of padding. confirm() trims the padding off again before a value is stored.
    return engine::big5::width(v) >= kShownValue ? v : engine::big5::pad(v, kShownValue);
}

QString separatorLine()
{
    return QString(kColumns, u'-');
}

} // namespace

void registerServiceConsole()
{
    registerWindow(u"qvtool"_s, [] { return new qvtool; });
}

qvtool::qvtool(QWidget *parent) : stdforms(u"qvtool"_s, parent)
{
    setPxytype(5); // centred
    setFont(consoleFont());
    setWindowTitle(text(u"參數設定管理系統", u"Parameter settings management system"));
    const QDir jpg(QDir(runtime::env().programFolder()).filePath(u"jpg"_s));
    // The icon is optional: without the file the window keeps its default one.
    if (QFile::exists(jpg.filePath(u"norvane.ico"_s)))
        setWindowIcon(QIcon(jpg.filePath(u"norvane.ico"_s)));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    m_screen = new QLabel(this);
    m_screen->setObjectName(u"screen"_s);
    m_screen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps the padding blanks and line breaks of the menu, which rich text would
    // collapse.
    m_screen->setTextFormat(Qt::PlainText);
    layout->addWidget(m_screen, 1);

    auto *row = new QHBoxLayout;
    m_prompt = new QLabel(this);
    m_prompt->setObjectName(u"prompt"_s);
    m_input = new QLineEdit(this);
    m_input->setObjectName(u"input1"_s);
    m_prompt2 = new QLabel(this);
    m_prompt2->setObjectName(u"prompt2"_s);
    m_input2 = new QLineEdit(this);
    m_input2->setObjectName(u"input2"_s);
    // The labels keep the width of their text, so each input stands right beside its prompt; the
    // stretch at the end of the row takes the width left over.
    for (QLabel *label : {m_prompt, m_prompt2})
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(m_prompt);
    row->addWidget(m_input);
    row->addSpacing(QFontMetrics(font()).horizontalAdvance(u'0') * 2);
    row->addWidget(m_prompt2);
    row->addWidget(m_input2);
    row->addStretch(1);
    auto *above = new QLabel(separatorLine(), this); // the separator between the menu and the prompt
    above->setTextFormat(Qt::PlainText);
    layout->addWidget(above);
    layout->addLayout(row);
    m_footer = new QLabel(this);
    m_footer->setObjectName(u"footer"_s);
    m_footer->setTextFormat(Qt::PlainText);
    layout->addWidget(m_footer);

    connect(m_input, &QLineEdit::returnPressed, this, [this] {
        if (m_input2->isVisible())
            m_input2->setFocus();
        else
            confirm();
    });
    connect(m_input2, &QLineEdit::returnPressed, this, &qvtool::confirm);

    const QFontMetrics fm(font());
    // Both measures come from the font, so the console font has to be set before this point. The
    // left margin is counted twice to cover both sides.
    setFixedSize(fm.horizontalAdvance(u'0') * kColumns + 2 * layout->contentsMargins().left(), fm.height() * kRows);
    // The first question also fills the screen and the footer and hides the second prompt and
    // input. "0" is offered, so a bare Enter ends the console.
    backToMenu(u"0"_s);
}

// Defined here, where ScriptHost is a complete type; the header knows only its forward
// declaration, which is not enough for the unique_ptr to delete it.
qvtool::~qvtool() = default;

void qvtool::run()
{
    // run() can be called again: the name is registered only when it is not there yet.
    if (!isWindowRegistered(u"qvtool"_s))
        registerServiceConsole();
    callWindow(u"qvtool"_s, {}, nullptr);
}

void qvtool::formInit()
{
    stdforms::formInit();
    m_input->setFocus();
}

QString qvtool::text(const char16_t *chinese, const char16_t *english) const
{
    return runtime::libraryText(QString::fromUtf16(chinese), QString::fromUtf16(english));
}

QStringList qvtool::screenLines() const
{
    // The separator above the prompt is a label that no member points to, so its text is made
    // again here. The one below the prompt is already the first line of the footer text.
    return m_screen->text().split(u'\n') + QStringList{separatorLine()} + m_footer->text().split(u'\n');
}

void qvtool::redraw()
{
    // The list starts with an empty string, which leaves a blank row above the menu.
    QStringList lines{QString()};
    QString line;
    int inLine = 0;
    for (const Entry &e : kEntries) {
        // Padding by Big5 width, not by character count, keeps the three columns aligned when
        // Chinese and Latin characters are mixed.
        line += engine::big5::pad(text(e.chinese, e.english), kEntryWidth);
        if (++inLine == 3) {
            lines.append(engine::big5::rtrim(line));
            line.clear();
            inLine = 0;
        }
    }
    // Adds the last line when it has fewer than three entries; the loop appends full lines only.
    if (!line.isEmpty())
        lines.append(engine::big5::rtrim(line));
    m_screen->setText(lines.join(u'\n'));
    const QDateTime now = runtime::env().now();
    // Date and time are those of the redraw and stand still until ask() is called again.
    m_footer->setText(separatorLine() + u'\n' + text(u"系統日期:", u"System date:") + now.toString(u"yyyyMMdd"_s) +
                      text(u"   時間:", u"   time:") + now.toString(u"hh:mm:ss"_s) + u"  "_s + ProductInfo::maker());
}

// Moves the console to a step. The step changes only here, so m_step, the screen and the inputs
// stay in agreement. An empty prompt2 means that the step has one input.
void qvtool::ask(Step step, const QString &prompt, const QString &value, int maxLength, int shownColumns,
                 const QString &prompt2, const QString &value2)
{
    m_step = step;
    redraw();
    const QFontMetrics fm(font());
    const auto dress = [&](QLineEdit *input, const QString &v) {
        // setValidator() does not delete the validator it replaces, so the old one is detached and
        // deleted here. Left in place, the number check of the position question would also apply
        // to the texts of later steps.
        if (const QValidator *old = input->validator()) {
            input->setValidator(nullptr);
            delete old;
        }
        // Undoes the password display that the login step switches on after its own ask().
        input->setEchoMode(QLineEdit::Normal);
        // QLineEdit cuts a text to its maximum length, so the limit is raised for a longer value
        // before the text is set: with a limit of 40, a value of 55 characters is still offered
        // whole.
        input->setMaxLength(std::max(maxLength, int(v.size())));
        input->setText(v);
        input->setFixedWidth(fm.horizontalAdvance(u'0') * (shownColumns + 1));
        input->selectAll();
    };
    m_prompt->setText(prompt);
    dress(m_input, value);
    const bool two = !prompt2.isEmpty();
    m_prompt2->setVisible(two);
    m_input2->setVisible(two);
    if (two) {
        m_prompt2->setText(prompt2);
        dress(m_input2, value2);
    }
    layout()->activate();
    m_input->setFocus();
}

// The offered key decides what a bare Enter does next: "0" ends the console, "C" opens the command
// question again.
void qvtool::backToMenu(const QString &choice)
{
    ask(Step::Choice, text(u"功能選擇<0->K>:", u"function select<0->K>:"), choice, 1, 1);
}

void qvtool::box(const QString &message)
{
    runtime::plainBox(text(u"訊息視窗", u"Message window"), message, runtime::MessageIcon::Information);
}

// Shows the reason of a failed write itself, so callers add a message only for success. The change
// already made in memory is not taken back.
bool qvtool::saveSettings()
{
    const runtime::SettingsFileResult r = runtime::env().save();
    if (!r.ok())
        box(r.message);
    return r.ok();
}

void qvtool::confirm()
{
    // Taken before the step acts, because ask() overwrites both the input and m_step.
    const QString typed = m_input->text();
    switch (m_step) {
    case Step::Choice:
        choose(typed.trimmed().toUpper());
        return;
    case Step::Position: {
        bool ok = false;
        const int position = typed.trimmed().toInt(&ok);
        // The validator lets 0 to 999 through, so 0 or 450 gets this far and is refused here;
        // m_step stays as it is and the question remains open.
        if (!ok || position < 1 || position > 400) {
            m_input->selectAll(); // refused by the input itself: typed again
            return;
        }
        m_position = position;
        ask(Step::Character, text(u"改為:", u"Replaced:"), runtime::getNmark(m_stringKey, m_position, 1), 1, 1);
        return;
    }
    case Step::Character: {
        // The character is not trimmed, since a blank is a valid mark. An emptied input also
        // stands for a blank, so exactly one character is handed over for the position.
        const QString c = typed.isEmpty() ? u" "_s : typed.left(1);
        runtime::Settings::instance().setMark(m_stringKey, m_position, 1, c);
        if (saveSettings())
            runtime::plainBox(u"訊息視窗"_s, u"參數設定完成"_s); // the same wording in both languages
        backToMenu(u"0"_s);
        return;
    }
    case Step::VariableName: {
        m_variable = typed.trimmed();
        if (m_variable.isEmpty()) {
            release();
            return;
        }
        const QVariant value = runtime::env().value(m_variable);
        // An invalid variant is taken as an unknown name, while a valid but empty value goes on to
        // the question.
        if (!value.isValid()) {
            box(text(u"無此變數: ", u"No such variable: ") + m_variable);
            backToMenu(u"0"_s);
            return;
        }
        ask(Step::VariableValue, m_variable + text(u"改為:", u"Replaced:"), offered(value.toString()), kShownValue, 30);
        return;
    }
    case Step::VariableValue:
        // A refused value leaves before saveSettings(), so the settings file is not written.
        if (!runtime::env().setValue(m_variable, typed.trimmed())) {
            box(text(u"變數 %1 須為數字", u"The variable %1 takes a number").arg(m_variable));
            backToMenu(u"0"_s);
            return;
        }
        if (saveSettings())
            box(text(u"變數設定完成", u"Completion variable set"));
        backToMenu(u"0"_s);
        return;
    case Step::Command:
        // A blank statement is the way out of the command question. Any other comes back in the
        // input after its run, ready to be changed and run again.
        if (typed.trimmed().isEmpty()) {
            backToMenu(u"C"_s);
            return;
        }
        runCommand(typed);
        ask(Step::Command, text(u"指令:", u"Command:"), typed, 250, 60);
        return;
    case Step::TempPath: {
        // The same check as the settings windows' temporary folder: the program makes only a folder of its own.
        if (const QString refusal = runtime::folderRefusal(u"暫存目錄"_s, typed.trimmed()); !refusal.isEmpty()) {
            runtime::msgbox(u"W"_s + refusal); // as the settings windows refuse it
            backToMenu(u"G"_s);
            return;
        }
        runtime::env()._xtemppath = typed.trimmed();
        if (saveSettings())
            box(text(u"暫存檔路徑設定完成", u"Temp file path set complete"));
        backToMenu(u"0"_s);
        return;
    }
    case Step::Server:
        // Both answers are kept in members because the login step asks its questions in the same
        // two inputs.
        m_server = typed.trimmed();
        m_database = m_input2->text().trimmed();
        if (m_server.isEmpty()) {
            release();
            return;
        }
        ask(Step::Login, u"Uid:"_s, QString(), 40, 15, u"Pwd:"_s, QString());
        // Has to follow ask(), which puts the inputs back to normal display.
        m_input2->setEchoMode(QLineEdit::Password);
        return;
    case Step::Login:
        // The test reads the user and password from the inputs, so it has to run before
        // backToMenu() puts the menu question there.
        testConnection();
        backToMenu(u"0"_s);
        return;
    }
}

void qvtool::choose(const QString &key)
{
    // An empty entry gives a null character, which matches no key, and falls through to the menu
    // at the end.
    const QChar k = key.isEmpty() ? QChar() : key.at(0);
    if (key.size() == 1 && ((k >= u'1' && k <= u'9') || k == u'A')) {
        // Key A stands for settings string 0, because key 0 itself ends the console.
        m_stringKey = k == u'A' ? u'0' : k;
        ask(Step::Position, text(u"輸入參數<1-400>:", u"Input parameters<1-400>:"), u"1"_s, 3, 3);
        // Set after ask(), which removes the validator of the step before. The input is its parent
        // and deletes it with the window if no later step does.
        m_input->setValidator(new QIntValidator(0, 999, m_input));
        return;
    }
    if (key == u"B"_s) {
        ask(Step::VariableName, text(u"輸入變數名稱:", u"Enter variable name:"), QString(), 30, 30);
        return;
    }
    if (key == u"C"_s) {
        ask(Step::Command, text(u"指令:", u"Command:"), QString(), 250, 60);
        return;
    }
    if (key == u"G"_s) {
        ask(Step::TempPath, text(u"暫存檔案路徑改為:", u"Temp file path to:"), offered(runtime::env()._xtemppath),
            kShownValue, 30);
        return;
    }
    if (key == u"J"_s) {
        ask(Step::Server, u"Server:"_s, QString(), 40, 15, u"Dbc:"_s, u"VEZIZ"_s);
        return;
    }
    if (key == u"K"_s) {
        // Sets the mark that xReport() reads with getmark(78, 1) before it asks for a page range.
        runtime::Settings::instance().setMark(u'1', 78, 1, u"1"_s);
        if (saveSettings())
            box(text(u"頁數選擇設定完成", u"Pages to select settings to complete"));
        backToMenu(u"K"_s);
        return;
    }
    if (key == u"0"_s) {
        release();
        return;
    }
    backToMenu(key); // names no entry: the menu again, nothing changed
}

void qvtool::runCommand(const QString &statement)
{
    // Made at the first statement and then kept for the life of the window, so later statements
    // run in the same host and session.
    if (!m_interpreter) {
        m_interpreter = std::make_unique<script::ScriptHost>(scriptServices());
        m_interpreter->setSession(session());
    }
    const bool ok = m_interpreter->run(statement, u"qvtool"_s);
    // Every statement is kept in the activity log, whatever it did.
    runtime::insertlog(windowTitle(), text(u"執行指令", u"run command"), u"qvtool"_s, ok ? u"OK"_s : u"ERROR"_s,
                       QString(), QString(), u"DBF"_s, statement);
    // A run can fail without an error object; the activity log then holds the only trace of it.
    if (!ok && m_interpreter->lastError())
        box(text(u"指令執行失敗:\r", u"The command failed:\r") + m_interpreter->lastError()->text());
}

void qvtool::testConnection()
{
    // The password typed opens this one connection and is kept nowhere: not in the input, the log or the settings.
    runtime::SqlLogin login;
    login.server = m_server;
    login.database = m_database;
    login.user = m_input->text().trimmed();
    login.password = m_input2->text().trimmed();
    login.timeoutSeconds = runtime::sqlTimeoutSeconds();
    login.requireTls = runtime::sqlRequiresTls();
    m_input2->clear();
    // This notice stands during the connection attempt and is taken down by clearNotice() below.
    runtime::msgbox(text(u"C連結登入SQL SERVER 中...........", u"CConnect SQL SERVER............"));
    const int handle = runtime::sqlconnect(login); // stays open until the program ends
    login.password.fill(u'\0');
    login.password.clear();
    // Stored whatever the outcome: after a failed test the value is a negative number.
    runtime::env()._xconnectionid = QString::number(handle);
    if (runtime::MessageUi *ui = runtime::messageUi())
        ui->clearNotice();
    box(handle < 0 ? text(u"通道無法建立,測試失敗", u"connection can not be established,Test fails")
                   : text(u"通道測試成功", u"Connection test is successful"));
}

} // namespace framework
