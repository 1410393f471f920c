#pragma once
// The destination of a list printout: which list is printed (welders,
// operators, other certificates, WPS, WPQR) and where to (printer, PDF). The
// list kind picks the print configurations (`print/config/PrintSettingsIO.h`)
// and the fields a list offers; the environment keeps the destination of
// the list printout in progress.

#include <QChar>
#include <cstdint>
#include <initializer_list>

namespace morv {

enum TMorvPrintDestKind { dkWelder, dkOperator, dkOther, dkWPS, dkWPQR, dkPrinter, dkPDF };

// A set of destination kinds.
class TMorvPrintDest {
 public:
  constexpr TMorvPrintDest() = default;
  constexpr TMorvPrintDest(std::initializer_list<TMorvPrintDestKind> AKinds) {
    for (TMorvPrintDestKind k : AKinds) Include(k);
  }
  constexpr bool Contains(TMorvPrintDestKind AKind) const { return (FBits & Bit(AKind)) != 0; }
  constexpr TMorvPrintDest& Include(TMorvPrintDestKind AKind) {
    FBits |= Bit(AKind);
    return *this;
  }
  constexpr TMorvPrintDest& Exclude(TMorvPrintDestKind AKind) {
    FBits &= ~Bit(AKind);
    return *this;
  }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr bool operator==(const TMorvPrintDest&) const = default;

 private:
  static constexpr std::uint32_t Bit(TMorvPrintDestKind AKind) { return std::uint32_t(1) << unsigned(AKind); }
  std::uint32_t FBits = 0;
};

// The letter of a destination in the catalogues' "PrintParam", tested in
// this order: WPS or WPQR list "A", welder "W", operator "O", other "X"; the
// null character for a destination without a list kind.
inline QChar PrintDest2Char(TMorvPrintDest ADest) {
  if (ADest.Contains(dkWPS) || ADest.Contains(dkWPQR)) return u'A';
  if (ADest.Contains(dkWelder)) return u'W';
  if (ADest.Contains(dkOperator)) return u'O';
  if (ADest.Contains(dkOther)) return u'X';
  return QChar(0);
}

}  // namespace morv
