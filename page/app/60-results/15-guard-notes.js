// Which number counts the hunter off-hand's guard. The card "受到物理伤害" shows the damage of one
// hit as the defence leaves it (0_B79); the range "物理伤害浮动" is built around the damage after the
// guard of a "猎魔副" off-hand (0_M12 = floor(B79 × F87 × H81 + B79 × H87)); likewise magic with
// 0_B81 and 0_M13. Both numbers stay; the tips say which is which, and while a guard changes the
// hit the card notes the guarded number under its own.

var GUARD_CARDS = [
  // [card cell, guarded cell, tip of the card, tip of its range card, range cell]
  ['0_B79', '0_M12', '每次受击的物理伤害（未计副手的格挡；「物理伤害浮动」已计入）', '计入副手格挡后，受到物理伤害的 90%～110%', '0_L4'],
  ['0_B81', '0_M13', '每次受击的魔法伤害（未计副手的格挡；「魔法伤害浮动」已计入）', '计入副手格挡后，受到魔法伤害的 90%～110%', '0_L6'],
];
var GUARD_NOTE_PREFIX = '格挡后 ';

// Every copy of a card (the sidebar's and the bottom block's).
function _cardCopies(cellId) {
  return document.querySelectorAll('[id="card-' + cellId + '"]');
}

// The tip goes first; a cue the card already has (such as the breakdown's) stays after it.
function _addTip(card, tip) {
  if (!card.title.startsWith(tip)) card.title = card.title ? tip + '\n' + card.title : tip;
}

function addGuardTips() {
  for (const [cardCell, , cardTip, rangeTip, rangeCell] of GUARD_CARDS) {
    for (const card of _cardCopies(cardCell)) _addTip(card, cardTip);
    for (const card of _cardCopies(rangeCell)) _addTip(card, rangeTip);
  }
}

// The guarded number when the guard changes what the card shows, else null.
function guardedHitText(cardCell, guardedCell, registry) {
  const hit = registry.get(cardCell);
  const guarded = registry.get(guardedCell);
  if (typeof hit !== 'number' || typeof guarded !== 'number' || guarded === Math.floor(hit)) return null;
  return GUARD_NOTE_PREFIX + formatGroupedInteger(roundHalfUp(guarded));
}

function updateGuardNotes() {
  for (const [cardCell, guardedCell] of GUARD_CARDS) {
    const text = guardedHitText(cardCell, guardedCell, reg);
    for (const card of _cardCopies(cardCell)) {
      let note = card.querySelector('.card-note');
      if (text === null) {
        if (note) note.remove();
        continue;
      }
      if (!note) {
        note = document.createElement('div');
        note.className = 'card-note';
        card.appendChild(note);
      }
      if (note.textContent !== text) note.textContent = text;
    }
  }
}
