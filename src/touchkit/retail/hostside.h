#pragma once

#include "touchkit/retail/click.h"

namespace touchkit {
class tshost;
}

namespace touchkit::retail {

// What a retail host adds to the touch host for the click's hooks: the open-price edit (`shape48`), the quantity
// and price edit of the current line (`shape9`). The defaults do nothing.
class RetailHooks
{
public:
    virtual ~RetailHooks() = default;
    virtual void openPrice(SaleLine &) {}
    virtual void editLine() {}
};

// The click's side on a real touch host: its boxes by name, its views outp_v and opitem_v (written back through the
// host's one line-append routine), the goods photo `gphoto.image3`, the second screen's file of its data folder, the
// host's text display, the add-on picker getitemg, the process picker and the people count through
// framework::callDialog, and the hooks of a
// host that has them (RetailHooks).
class HostSide : public TouchSide
{
public:
    explicit HostSide(tshost &host);
    TouchData &data() override;
    engine::DataSession &session() override;
    HostBoxes boxes() override;
    std::optional<Sale> readSale() override;
    bool writeSale(Sale &sale, int current) override;
    bool showsPhoto() const override;
    void showPhoto(const QString &path) override;
    void openPrice(SaleLine &line) override;
    promotions::AddOnAnswer pickAddOn(const QString &goodname, const promotions::AddOnOffer &offer) override;
    void pickProcesses(const QString &form, ProcessPick &pick) override;
    int peopleCount() override;
    QString secondScreenFile() const override;
    void show(const Shown &shown) override;
    void pole(pole::Layout layout, const pole::Values &values) override;
    void editLine() override;

private:
    tshost &m_host;
    RetailHooks m_none;
    RetailHooks &hooks();
};

} // namespace touchkit::retail
