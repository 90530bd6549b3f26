#pragma once
// The charts' choices kept in the user's settings from one start to the next: whether the
// reference lines of the band structure are shown. A missing value reads as not shown.

namespace fermisim {

bool ReadReferenceLinesSetting();
void WriteReferenceLinesSetting(bool shown);

} // namespace fermisim
