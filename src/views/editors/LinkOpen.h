#pragma once
// Opening an address that a user clicked in a note or a link label. Web and
// mail addresses go straight to the restricted desktop "open"
// (framework/Platform.h); a local file or folder only after the user has
// confirmed it by name, since a note can name any file.

#include <QString>

namespace morv {

// The address as it will be opened: "www." gains "https://", blanks
// around it are dropped.
QString NormalizedLinkAddress(const QString& AAddress);
// True for an address that names a local file or folder.
bool IsLocalLinkAddress(const QString& AAddress);
// Opens the address; asks first for a local one. False when refused by the
// user, by the checks of the shell "open", or when it failed (AError, when
// given, holds the reason; empty when the user declined).
bool OpenLinkAddressConfirmed(const QString& AAddress, QString* AError = nullptr);

}  // namespace morv
