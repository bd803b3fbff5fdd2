// Game constants the workbook's formulas use by name, and the local-storage keys of the build.
// Every other number of a formula is written in the formula itself, beside its workbook caption.

// Spirit growth: the level counts up to 47, each level adding 0.08 % (灵魂助力, spirit skills).
var MAX_LEVEL = 47;
var PER_LEVEL_RATE = 0.0008;

// Golden apple (金苹果) for every spirit but 伊登: flat melee, ranged/magic and demon-spirit changes.
var GOLDEN_APPLE_MELEE = 100;
var GOLDEN_APPLE_RANGED = 150;
var GOLDEN_APPLE_DEFENSE = -75;

// Gem layers: a barrier or smoke gem takes 0.3 % off damage taken per layer, a piercing or
// spreading gem adds 0.3 % to damage dealt per layer; gems of level 10, 20, 30 carry 20, 35, 55.
var BARRIER_REDUCTION = 0.997;
var PENETRATION_BOOST = 1.003;
var PENETRATION_LAYERS_10 = 20;
var PENETRATION_LAYERS_20 = 35;
var PENETRATION_LAYERS_30 = 55;

// Life every character has before equipment.
var PLAYER_BASE_HP = 20;

// Defence never stops more than 80 % of a hit: at least this share of the boss's damage passes.
var DAMAGE_REDUCTION_FLOOR = 0.2;

// Damage-taken factors of the shield walls (盾墙1 to 盾墙3, 神转盾) and of 护甲扩充.
var SHIELD_WALL_T1 = 0.85;
var SHIELD_WALL_T2 = 0.75;
var SHIELD_WALL_T3 = 0.5;
var SHIELD_WALL_DIVINE = 0.4;
var ARMOR_EXPAND = 0.7;

// Flat damage taken off each hit by the contract runes 守护 / 魔障 and 防护 / 屏障.
var GUARDIAN_DMG_REDUCTION = 6;
var PROTECTION_DMG_REDUCTION = 3;

// The constants in the game's words, as a breakdown of a formula names them beside their values.
var GAME_CONSTANT_CAPTIONS = {
  MAX_LEVEL: '精灵等级上限',
  PER_LEVEL_RATE: '每级成长',
  GOLDEN_APPLE_MELEE: '金苹果近战加成',
  GOLDEN_APPLE_RANGED: '金苹果远程/法强加成',
  GOLDEN_APPLE_DEFENSE: '金苹果魔灵攻击变化',
  BARRIER_REDUCTION: '屏障/烟雾每层受伤系数',
  PENETRATION_BOOST: '穿刺/扩散每层增伤系数',
  PENETRATION_LAYERS_10: '10级宝石层数',
  PENETRATION_LAYERS_20: '20级宝石层数',
  PENETRATION_LAYERS_30: '30级宝石层数',
  PLAYER_BASE_HP: '基础生命',
  DAMAGE_REDUCTION_FLOOR: '最低受伤比例',
  SHIELD_WALL_T1: '盾墙1受伤系数',
  SHIELD_WALL_T2: '盾墙2受伤系数',
  SHIELD_WALL_T3: '盾墙3受伤系数',
  SHIELD_WALL_DIVINE: '神转盾受伤系数',
  ARMOR_EXPAND: '护甲扩充受伤系数',
  GUARDIAN_DMG_REDUCTION: '守护/魔障减伤',
  PROTECTION_DMG_REDUCTION: '防护/屏障减伤',
};

// Local storage: the current build lives under STORAGE_KEY, preset slot n under PRESET_PREFIX + n.
// The version is carried by the key name alone.
var STORAGE_KEY = 'brimle_calc_v107';
var PRESET_PREFIX = STORAGE_KEY + '_preset_';
