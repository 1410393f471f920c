#pragma once
// TMorvWPRPrinterWPQR_MDR: the record of the weld test of a WPQR (the weld
// test record "MDR", rebuilt from the head and the weld data record before
// printing), inside the whole-WPQR printout.
//
// ISO (after ISO 15614-1 Annex A): head, welders, sketches, one column per
// process (at most three), fillers, gases, passes, soaking, heat treatment,
// remark and signatures; each list table grows one row per entry and goes
// with its spacer when the list is empty.
// ASME and AWS (QW-483, AWS D1.1 PQR): base metals (QW-403), joints
// (QW-402), deposited metal, then per group of up to four processes one copy
// of the filler and preheat block (QW-404, QW-406) and of the welding data
// block, built from the named blocks of "02_print_wpqr_MDR_template_asw";
// gases (QW-408) per process in the order shielding, plasma, backing,
// trailing; heat treatment (QW-407) and technique (QW-410). A value that is
// no welding variable of its process prints "\u2666"; a row of nothing but
// such values is dropped.

#include "procedureui/wpqrprint/WPQRPrintBase.h"

namespace morv {

class TMorvWPRPrinterWPQR_MDR : public TMorvWPRPrinterWPQRBase {
 public:
  void Print() override;
};

}  // namespace morv
