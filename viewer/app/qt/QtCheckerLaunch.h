#pragma once
// Starts renewscout beside the running viewer and does not wait for it.

namespace orvel {

// atStartup: the quiet check when the viewer starts; false from the Help menu.
// A missing or failing renewscout is ignored.
void LaunchChecker(bool atStartup);

}  // namespace orvel
