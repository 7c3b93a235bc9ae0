#pragma once

// The windows the sales return window opens beside its print: the sale picker `lookoutp1`, the bulk fill
// `opgoodaddo`, the quantity calculator `getobqty`, the tax-rate dialogs `getobtax` (returning 5.00) and
// `getobtaxrate` (editing `outpback_v.taxrate`), the line remark `outbrem` (`obitem_v.rem`, 60 characters), and the
// finding windows `seekoutpback`, `outpbacksfmt`, `lookoutpback`, `lookoutbbrs`. Each is a member of the kit's
// design of its kind; only their names and what sets them apart live here.
namespace returns {

// Registers them under their names.
void registerReturnAids();

} // namespace returns
