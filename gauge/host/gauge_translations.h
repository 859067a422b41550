// The gauge's few texts (what assistive technology reads) in the user's language: the
// translations ship inside the library and are installed on the application, once per
// process, by the first gauge.
#pragma once

namespace liftview {

void InstallGaugeTranslations();

}  // namespace liftview
