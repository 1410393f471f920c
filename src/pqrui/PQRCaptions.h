#pragma once
// The field catalogue of the PQR list: which values a row of the register
// can show as a column and print, with their screen widths, captions and
// print defaults. The list's columns, the filter strip's fields, the column
// dialog of the list printout and the printout itself all read this one
// catalogue, so a column the user sizes or chooses is the same everywhere.
//
// The program's one instance PQRCaptions() is made (Init, then
// InitPrintConfig) when the PQR screens register and lives to the end of
// the program; the user's print choices are kept under
// "PQRFieldDescription" in the field settings file.

#include "views/fields/FieldDescriber.h"

namespace morv {

class TPQRFieldDescriber : public TMorvFieldDescriber {
 public:
  TPQRFieldDescriber();
  // The forty fields in list order, the fixed first two, the filter fields.
  void Init() override;
  // Print configuration 1: PQRNo 20 mm and ProofNorm 30 mm printed; every
  // other field and configuration unprinted.
  void InitPrintConfig();
};

// The program's catalogue; none before CreatePQRCaptions.
TPQRFieldDescriber* PQRCaptions();
// Makes and fills it once (a second call keeps the first).
void CreatePQRCaptions();
// Frees it (tests).
void FreePQRCaptions();

}  // namespace morv
