#pragma once
// Parts of a WPQR that nobody types in: they are derived from other parts of
// the same document right before they are printed.
//
// The weld test record (MDR) restates, for the examiner, what the head, the
// embedded WPS and the welding data record (WDR) hold: it is thrown away
// and built anew on every run, never edited by hand. The first item of the
// range of approval and the WDR head take the test standard (and the WPS
// number) of the WPQR head, value by value. A part the document lacks is
// skipped: none of these steps raises or reports.

namespace morv {

class TWPQRData;

class TWPQR2MDR {
 public:
  // Exchanges the document's "MDR" for a new one (nothing when the
  // exchange fails: the old record stays) and fills it: the head from the
  // WPS, the WDR head and the WPQR head; the manufacturer of the WPQR head
  // and the test centre and base metals of the WDR head copied whole; the
  // distinct processes of the WDR; a copy of every process entry; soaking
  // and heat treatment value by value; for an ISO document also the filler
  // metals, gases and passes; the welders. Everything it writes is marked
  // enabled, and the new record starts unmodified.
  static void TransferData(TWPQRData* AWPQR);
};

class TWPQR2Scope {
 public:
  // The head's test standard into the first item of the range of approval;
  // nothing without an item.
  static void TransferData(TWPQRData* AWPQR);
};

class TValueData;

// The WDR head restates what the WPQR head and its WPS (the pWPS) already
// hold: the WPS number, the test standard and the welding date of the head;
// the place of welding, the base metals, the material thickness and
// diameter, the joint type and the position of the WPS. A user enters them
// once: the WDR head takes them when a record is read and follows each
// source value when it changes; a value typed into the WDR head itself stays
// until its source changes.
class TWPQR_to_WDR {
 public:
  // The head's WPS number and test standard into the WDR head.
  static void TransferData(TWPQRData* AWPQR);
  // Every empty value of the WDR head takes the text of its source (when
  // that holds one).
  static void FillHead(TWPQRData* AWPQR);
  // Every value of the WDR head whose source holds a text takes it (after
  // the WPS of the record was replaced).
  static void TakeSources(TWPQRData* AWPQR);
  // AValue (a value below the document) changed: when it is the source of
  // a value of the WDR head, that value takes its text. True when it was
  // a source.
  static bool SourceChanged(TWPQRData* AWPQR, const TValueData* AValue);
};

// The general test data ("QTestGeneral") names the date of testing, the
// examiner and the examining body the head of the WPQR names already: a
// value of the head that changes goes into the general data's value of the
// same name ("TestDate", "Examiner", "ExamBody") while that one is empty or
// still holds what the head held before the change (a correction of the
// head is carried; a text typed into the overview stays).
class TWPQRHead_to_Tests {
 public:
  // True when AValue was such a value of the head and was taken.
  static bool HeadChanged(TWPQRData* AWPQR, const TValueData* AValue);
};

}  // namespace morv
