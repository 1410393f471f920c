#pragma once
// IMorvPrintout: what a command needs of a printout it creates by name. The
// commands of a document page live below the print library and know a
// printout only by its name in the environment registry; after handing it
// the document (IMorvData) they give it its print names, let it prepare its
// pages and show the preview modally, then free it.

#include <QString>

namespace morv {

// The names a printout is prepared under: the settings section of its
// window, the name of its page settings, and its template as a built-in
// resource and as a file of the program folder (which wins when present).
struct TPrintoutNames {
  QString WinSection;
  QString PageSettings;
  QString BodyResource;
  QString BodyFile;
};

class IMorvPrintout {
 public:
  virtual ~IMorvPrintout() = default;
  virtual void SetPrintNames(const TPrintoutNames& ANames) = 0;
  // Builds the pages; throws when the printout can't be made.
  virtual void Prepare() = 0;
  // The preview, modally; its modal result.
  virtual int ShowPrintout() = 0;
};

}  // namespace morv
