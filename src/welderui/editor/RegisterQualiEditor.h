#pragma once
// Files the qualification editor's windows and forms in the environment
// registry under their names (none made at start): the host, the three norm
// forms, the new-qualification dialog, the overview tree, the two test-centre
// lists and the sketch-dimension form.

namespace morv {

class TqorEnvObjects;

// Into the process-wide registry.
void registerQualiEditor();
// Into AObjects (a test's own registry).
void registerQualiEditorIn(TqorEnvObjects& AObjects);

}  // namespace morv
