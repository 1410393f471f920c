#pragma once
// What a cell of the user's own catalogue takes, and the key a copied entry gets.
//
// The user's own base materials, fillers and gases are typed into the cells of
// the catalogue tree; a cell must hold a value of its column, or the picker
// later hands a WPS a gas of "18x" % argon or a base material of group "abc".
// The rules of the columns live here, apart from the tree, so that the tree
// asks one place: a gas component is a percentage from 0 to 100 (or the
// rest word), the components of a gas add up to 100, a base material's group
// is one of the groups of ISO/TR 15608, and no two entries share a key (the
// value of the first column, which the picker lists them by).

#include <QString>
#include <QStringList>
#include <vector>

namespace morv {

class TPluginDataBase;

namespace owncells {

// Whether the value AName of a gas is one of its component percentages (Ar, CO2, O2, H2, N2, He).
bool IsGasComponent(const QString& AName);
// Whether AGroup is a group or subgroup of ISO/TR 15608 ("1", "1.2", "22.4", "72" ...).
bool IsISO15608Group(const QString& AGroup);
// The groups of ISO/TR 15608 a message lists.
QString ISO15608GroupList();
// Why AText is refused in the cell of the value ADataName; empty when it is taken. AColumnCaption
// and ARowName name the cell in the message.
QString CellRefusal(const QString& ADataName, const QString& AText, const QString& AColumnCaption,
                    const QString& ARowName);
// The sum of the component percentages of a gas; false when the gas has none or one of them is the
// rest word or no number (nothing to check).
bool GasComponentSum(const TPluginDataBase& AGas, double& ASum);
// Whether the components of a gas add up to 100 within rounding (half a percent); true when there
// is nothing to check.
bool GasSumOk(const TPluginDataBase& AGas);
// The message that the components of the gas ARowName do not add up to 100.
QString GasSumMessage(const TPluginDataBase& AGas, const QString& ARowName);
// A key of its own for a copy of the entry keyed AKey: AKey with the word for a copy, numbered
// when that is taken too. An empty key stays empty.
QString CopyKey(const QString& AKey, const QStringList& ATaken);

}  // namespace owncells
}  // namespace morv
