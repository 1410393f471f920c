#pragma once
// The IO message service of the environment: TIOGUIMessages, filed as
// "IOMessage" (created at start-up, priority 0) and published under
// IOMessages (data/SafeSave.h). Loads and saves only fill a result; the
// screens and the safe save hand it here with the data domain of the
// document, and the service shows the numbered dialog that fits (through
// the environment's IMorvDialog2; nothing when there is none).
//
// Version messages by data domain (older file / newer file):
//   ddWPS 210 / 200, ddWelder 211 / 201, ddPQR 212 / 202, ddWPQR 213 / 203,
//   ddCostCalc 214 / 204; ddNone none.
// The older-file messages can be suppressed by the user; the newer-file
// messages can't.

#include "data/io/SafeSave.h"
#include "framework/EnvBaseObject.h"

namespace morv {

class TIOGUIMessages : public TqorEnvBaseObject, public IOMessages {
 public:
  // Shows nothing.
  void ShowIOMessages(const TIOFileResult& AIOResult, const QString& ACaption) override;
  // iorOK: nothing; iorFileDataLowerVersion / iorFileDataWrongVersion: the
  // version message of the domain for an older / a newer file; any other
  // code: the IO dialog of the result (its text, the exception message, OK).
  void ShowIOMessages(const TIOFileResult& AIOResult, TMorvDataDomain ADataDomain) override;
  // The version message of the domain; nothing for vrFileDataSame or ddNone.
  void ShowIOMessages(TDataVersionCheckResult AVersionCheckResult, TMorvDataDomain ADataDomain) override;

  // The number of the version message; 0 for none.
  static int VersionMessageNumber(TDataVersionCheckResult AVersionCheckResult, TMorvDataDomain ADataDomain);
};

}  // namespace morv
