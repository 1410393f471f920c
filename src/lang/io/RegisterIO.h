#pragma once
// Start-up wiring of the IO services of the language library: the IO message
// service, the IO centre and the translator of the IO texts (the hook
// IOTranslator of data/Hooks.h).

namespace morv {

class TqorEnvObjects;

// Files the IO message service "IOMessage" (created at start-up with
// priority 0, published under IOMessages) and the IO centre "IOCenter"
// (priority 1), and lets the IO texts come from the translator.
// registerLang calls it; a second call changes nothing.
void registerIO();
void registerIO(TqorEnvObjects& AObjects);

}  // namespace morv
