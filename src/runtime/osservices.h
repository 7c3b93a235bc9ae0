#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace engine {
class DataSession;
}

namespace runtime {

// Services of the operating system for the site programs of an installation: keyboard layouts, conversion
// between the Traditional Chinese Big5 code page (950) and the Simplified Chinese GB code page (936), the fax
// service and the operating system's name.

// --- keyboard layouts ----------------------------------------------------------------------------------------
// The two layouts the input boxes switch between while 0/129 is "!" and a box's pimemode7 is on.
inline constexpr quint32 kUsEnglishLayout = 0x04090409;
inline constexpr quint32 kPhoneticLayout = 0x04040404;

// What turns the desktop's Chinese input method on and off. On a Linux desktop the input method belongs to
// the user's input-method framework, so the two layouts stand for its two states: the phonetic layout turns
// the Chinese input method on, the US English layout turns it off. The platform layer installs the
// desktop's at start-up; tests install a recording one.
class InputMethodSwitch
{
public:
    virtual ~InputMethodSwitch();
    // Whether an input-method framework answers on this desktop (asked once, when the layouts are loaded).
    virtual bool found() = 0;
    // Turns the Chinese input method on (kPhoneticLayout) or off (kUsEnglishLayout) without waiting for the
    // framework's answer; false for any other layout.
    virtual bool activate(quint32 layout) = 0;
};
// Installs the switch (not owned; nullptr removes it). Installing one undoes an earlier decl_activekb.
void setInputMethodSwitch(InputMethodSwitch *inputMethods);

// Makes the text converters ready; true when the code pages and the character mapping are available.
bool decl_winapi();
// Loads the US English and the Traditional Chinese phonetic layouts: asks the installed switch whether an
// input-method framework is there. True when one was found; only then do layouts switch afterwards. Nothing
// is switched on by loading: the Chinese input method goes on when a box asks for it.
bool decl_activekb();
// Activates a layout by its handle: true when it was handed to the input-method framework that
// decl_activekb found; false (nothing done) before that, without one, or for another handle.
bool activateKeyboardLayout(quint32 handle);

// --- Big5 and GB --------------------------------------------------------------------------------------------
// Big5 bytes to GB bytes; `simplify` replaces traditional forms by simplified ones as well. Characters the
// target code page lacks come out as its converter writes them.
QByteArray big2gb(const QByteArray &big5, bool simplify);
// GB bytes to Big5 bytes, simplified forms replaced by traditional ones.
QByteArray gb2big(const QByteArray &gb);
// The same on text as the system holds it: the text that big2gb / gb2big make of the text's bytes in the source
// code page, read in the target code page (what setdb_code writes and the site programs see).
QString big2gbText(const QString &text, bool simplify);
QString gb2bigText(const QString &text);
// The character mapping on its own (Unicode text in, Unicode text out).
QString toSimplified(const QString &text);
QString toTraditional(const QString &text);

// Converts the text fields (C and M) of every row of a table of the data folder: "BIG" (the fields hold GB
// text, made traditional with gb2big), "GB" (Big5 text made simplified, big2gb with simplify) or "GB2" (Big5
// text in the GB code page, big2gb without simplify); the code in any case. Any other code opens and closes
// the table and changes nothing. The table is opened exclusively (openonly, with its message when another
// workstation or the caller has it open) and rewritten in one transaction: a failure changes nothing.
struct CodeConversion
{
    bool ok = false;
    qint64 rows = 0;    // rows whose text changed
    QStringList fields; // the text fields converted, in the table's order
    QString message;    // why it failed (already shown)
};
CodeConversion setdb_code(engine::DataSession &session, const QString &table, const QString &code);

// --- fax ------------------------------------------------------------------------------------------------------
// What the four fax procedures share, held by the caller. This platform has no fax service, so connecting
// fails (npassokmark -1, shown once in a stop message) and every later step reports its failure code.
struct FaxState
{
    bool ofaxserver = false; // connected to a fax server
    bool ofaxdoc = false;    // a document is prepared
    int npassokmark = 0;     // 1/-1 connect, 2/-2 document, 3/-3 send
    qint64 njobno = 0;       // job number of the last fax sent
    QString detail;          // why the last step failed
};
void MSFaxon(FaxState &fax, const QString &server = QString());
void MSFaxSetdoc(FaxState &fax, const QString &file = QString());
// Recipient name and fax number required; sender name and sender fax number optional.
void MSFaxsend(FaxState &fax, const QStringList &arguments);
void MSFaxoff(FaxState &fax);
// Why a fax step failed: there is no fax service ("此工作站沒有傳真服務", and the server asked for when one is named).
QString noFaxServiceText(const QString &server);

// --- operating system -----------------------------------------------------------------------------------------
// The name of a Windows version text ("Windows 6.01", "Windows NT 5.00"; workstation: product type 1) by the
// first row that matches: WIN8, WIN7, WIN2008R2, VISTA, WIN2008, WIN2003, WINXP, WIN2000, WINNT, WIN95, WIN98,
// WINME, WIN31, else "(Unknown)".
QString windowsName(const QString &versionText, bool workstation);
// The name followed by a blank and the bitness, "(64-bit)" or "(32-bit)"; "(Unknown)" alone when the
// bitness is not known.
QString withBitness(const QString &name, const QString &cpuArchitecture);
// This system: its own description (QSysInfo's product name and version, "Debian GNU/Linux 12 (bookworm)")
// with the bitness of the running kernel's architecture.
QString getOS();

} // namespace runtime
