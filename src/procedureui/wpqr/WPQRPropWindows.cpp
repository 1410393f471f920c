#include "procedureui/wpqr/WPQRPropWindows.h"

#include <algorithm>

#include "procedureui/wpqr/WPQROne.h"

namespace morv {

TffWPQROne* TWPQRPropWindow::form() const { return qobject_cast<TffWPQROne*>(Form.data()); }

TWPQRPropWindows::TWPQRPropWindows(QObject* AParent) : QObject(AParent) {}

TWPQRPropWindows::~TWPQRPropWindows() {
  for (const auto& item : FItems)
    if (item->Form) disconnect(item->Form.data(), nullptr, this, nullptr);
}

TWPQRPropWindow* TWPQRPropWindows::byWPQR(const TBaseData* AWPQR) const {
  if (!AWPQR) return nullptr;
  for (const auto& item : FItems)
    if (item->Key == AWPQR && item->WPQR.get() == AWPQR) return item.get();
  return nullptr;
}

TWPQRPropWindow* TWPQRPropWindows::Add(TffWPQROne* AForm, TBaseData* AWPQR, QWidget* ATabSheet) {
  auto item = std::make_unique<TWPQRPropWindow>();
  item->Form = AForm;
  item->WPQR = AWPQR;
  item->Key = AWPQR;
  item->TabSheet = ATabSheet;
  TWPQRPropWindow* added = item.get();
  FItems.push_back(std::move(item));
  if (AForm)
    connect(AForm, &QObject::destroyed, this, [this, added] { Remove(added); });
  return added;
}

void TWPQRPropWindows::Remove(const TWPQRPropWindow* AEntry) {
  const auto it = std::find_if(FItems.begin(), FItems.end(), [AEntry](const auto& p) { return p.get() == AEntry; });
  if (it == FItems.end()) return;
  if ((*it)->Form) disconnect((*it)->Form.data(), nullptr, this, nullptr);
  FItems.erase(it);
}

}  // namespace morv
