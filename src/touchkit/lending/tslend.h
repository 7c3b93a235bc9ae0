#pragma once

#include "touchkit/host/tshost.h"

namespace framework {
class getkey;
}

namespace touchkit {

class gobj;

// The demo host `tslend` "物品借用": the goods of the kind typed into `getkey1` (Enter) as lending tiles in
// `lendctn` (`gobj1` … N, of the class gobj, or gobjs when asked: then the board is read on the server's
// connection too), each with its state from the goods' lending
// fields and the member's name; a free item on the colour `pfreergb`. Its own user-defined button is `udflend1`.
class tslend : public tshost
{
    Q_OBJECT
    Q_PROPERTY(QString pfreergb MEMBER pfreergb)
public:
    explicit tslend(QWidget *parent = nullptr, int tiles = 8, bool rereadNames = false);

    // The back colour of a free item's tile ("r,g,b").
    QString pfreergb = QStringLiteral("255,255,255");

    framework::getkey *kindBox() const { return m_kind; }
    gobj *tile(int n) const;
    // Fills the tiles with the goods of the kind; false when the query failed (after its message).
    bool showKind(const QString &kindno);

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    framework::getkey *m_kind = nullptr;
    // The tiles are gobjs: the board is read on the server's connection.
    bool m_serverTiles = false;
};

} // namespace touchkit
