#pragma once

// The help texts built into the program, made into HTA archives in the in-memory file store:
// "Vimo2016NG.hta" (program help), "teksty.hta" (welcome page, licence) and "czyWiesz.hta"
// (tips). Once per run; an archive already in the store stays.

namespace vimo {

void RegisterBuiltInHelpArchives();

} // namespace vimo
