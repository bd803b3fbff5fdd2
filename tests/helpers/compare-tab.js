// The compare tab set to a world and dungeon at once, as a player's two choices there would leave
// it (the dungeon's own delayed comparison still follows).
'use strict';

async function chooseCompareDungeon(page, world, dungeon) {
  await page.evaluate(([w, d]) => {
    switchTab('compare');
    document.getElementById('cmp-sel-world').value = w;
    onCmpWorldChange();
    document.getElementById('cmp-sel-dungeon').value = d;
    onCmpDungeonChange();
  }, [world, dungeon]);
}

module.exports = { chooseCompareDungeon };
