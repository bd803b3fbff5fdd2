// Page-wide selections that live outside the registry, created empty with the catalogues.

// Item cells ("0_H4" to "0_H7") whose blessing is on: cell id -> true.
var blessedSlots = {};
// Attribute cell id -> tier text ("t7") of the item in that slot, or null when none.
var attrCellTierMap = {};
