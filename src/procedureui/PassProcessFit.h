#pragma once
// Whether the gases, filler and current type a pass holds fit its weld
// process, decided by what the program's own pickers offer for that
// process: the gas picker the gases whose catalogue record names the
// process among its shielding (plasma) or backing processes, the filler
// picker the fillers whose record names the process, the current picker
// the current types of the list the pass's current field takes for the
// process. A pass whose process changed keeps what it held (a wire and a
// gas that both processes weld with are right as they are); what the new
// process's pickers do not offer (argon on a MAG pass, a TIG rod on a 135
// pass, DC+ on a TIG pass) is named in the message and marked on the pass,
// and the user keeps or replaces it. Shared by the WPS pass table and the
// process grid of the weld data record, whose process entries hold the
// same nodes ("SGas", "FGas", "PGas", "TGas", "SZW") and a current type.
//
// A gas or filler no catalogue knows (typed by hand) is not judged; nor is
// a pass without a process the table knows.

#include <QColor>
#include <QString>
#include <vector>

namespace morv {

class TBaseData;

// One thing a pass holds that its process's pickers do not offer.
struct TPassMisfit {
  QString Path;  // the node or value below the pass: "SGas", "SZW", "StromArt"
  QString Text;  // what it holds, as the pass shows it
};

class TPassProcessFit {
 public:
  // What APass (a WPS pass, or a process entry of a weld data record) holds
  // that the pickers do not offer for its process AProcess, in the order
  // shielding, backing, plasma and trailing gas, filler, current type.
  static std::vector<TPassMisfit> Misfits(const TBaseData* APass, const QString& AProcess);
  // The misfit of APass whose node APath names (as "SGas") or lies under
  // ("SGas/Descr", the rows that show what it is); none when it fits.
  static const TPassMisfit* MisfitAt(const std::vector<TPassMisfit>& AMisfits, const QString& APath);
  // AMisfits named for a message: the texts ALine gives for their paths,
  // joined by "; ".
  template <class TLine>
  static QString Lines(const std::vector<TPassMisfit>& AMisfits, TLine ALine) {
    QString out;
    for (const TPassMisfit& m : AMisfits) {
      if (!out.isEmpty()) out += QStringLiteral("; ");
      out += ALine(m.Path);
    }
    return out;
  }
  // The colour of a cell that holds a misfit.
  static QColor MarkColor() { return QColor(0xFF, 0xDD, 0xA8); }
  // Forgets the catalogues read (a test that changes the registry).
  static void Reset();
};

}  // namespace morv
