#pragma once

#include "framework/stdforms.h"

#include <QString>

class QLineEdit;
class QPushButton;

namespace masters {

// The postal code a company-address button takes from a composed address: its first three characters when
// the number they begin with is not 0, else nothing.
QString postalCodeOf(const QString &address);

// `getaddr`: the address pad. The user composes one address from picks in the three-level address tree
// (city, district, road) and from word and digit buttons; OK hands the text back unchanged, quit an empty
// text. Works in its opener's data session.
class AddressPad : public framework::stdforms
{
    Q_OBJECT
public:
    explicit AddressPad(QWidget *parent = nullptr);

    QLineEdit *addressBox() const { return m_text; }
    QString address() const;
    QString cityCode() const { return m_city; }
    QString districtCode() const { return m_district; }
    // The three level buttons: 1 city, 2 district, 3 road.
    void pickLevel(int level);
    // A word or digit button: its caption appended to the trimmed text.
    void appendWord(const QString &word);
    void ok();
    void quit();
    // The 41 word and digit captions, in the order of the pad.
    static const QStringList &words();

protected:
    bool Init(const QVariantList &args) override;

private:
    void focusText();

    QLineEdit *m_text = nullptr;
    QString m_city, m_district;
};

} // namespace masters
