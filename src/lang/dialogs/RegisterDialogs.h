#pragma once
// Start-up wiring of the dialogs: the numbered-dialog service and its form,
// filed by name in the environment registry.

namespace morv {

class TqorEnvObjects;

// Files the numbered-dialog service "MorvDialog2" (created at start-up with
// priority 0, published under IMorvDialog2) and its form "ffMorvDialog2"
// (created on first use). registerLang calls it; a second call changes
// nothing.
void registerDialogs();
void registerDialogs(TqorEnvObjects& AObjects);

}  // namespace morv
