// Data export of a report window: every row of the report cursor as a CSV file in the temporary folder,
// opened in the spreadsheet. A window's own export program (ex_<window>.js) starts as a copy of this one;
// edit the copy to shape that window's export, for example:
//
//     var rows = work();            // the report cursor
//     var total = value('nTotpage'); // a value of the report window
//
stdrptexport();
