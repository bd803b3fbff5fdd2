// The guided tour's ten steps: the region each one frames (a selector) and what its tooltip says.
// failedLooks counts how often the step's region was found hidden; it goes back to 0 when shown.

var _tourSteps = [
  { target: '.tab-bar', title: '页面切换', text: '基础属性配置装备和Buff，伤害分析查看职业技能伤害，预设对比并排比较两套配置。' },
  { target: '.preset-bar', title: '预设管理', text: '可保存3套配置。点击预设按钮读取，点保存当前配置，点导出为文件，点从文件导入。双击预设名称可自定义命名。' },
  { target: '#equipment-row', title: '装备选择', text: '按部位选择头盔、胸甲、裤子、鞋子、主手、副手和戒指。自动计算全身T级和属性加成。' },
  { target: '#spirit-row', title: '精灵系统', text: '选择精灵类型和等级，配置精灵技能和被动。金苹果可额外提升精灵属性。' },
  { target: '#pet-grid', title: '跟宠图鉴', text: '勾选已收集的跟宠，系统自动计算激活属性与组合收藏加成，无需手动输入数值。' },
  { target: '#buff-row', title: 'Buff、药水与宝石', text: '17项增益配置：破甲(物理×1.3)、反馈(远程×1.3)、易燃(全部×2.0)、阵营加成、稳固层数等。' },
  { target: '#ring-row', title: '食物Buff与戒指附魔', text: '配置食物增益和戒指附魔效果，包括物理/远程/魔法 buff、魔抗/护甲 buff、戒指特效等。' },
  { target: '.fixed-sidebar', title: '属性面板', text: '右侧实时显示当前配置的属性总值：HP、锋利、力量、法强、物防、魔防等。展开/折叠快捷键：S' },
  { target: '#tour-tab-damage', title: '伤害分析', text: '选择世界和副本后自动匹配穿透率，查看所有职业在当前配置下的技能伤害数值。' },
  { target: '#tour-tab-compare', title: '预设对比', text: '选择世界和副本后，从下拉框选取两个预设并排比较属性面板和伤害分析的差异，差值用绿色/红色标识优劣。' },
].map((step) => Object.assign(step, { failedLooks: 0 }));

var _tourIdx = -1; // index of the shown step, or -1 when no tour runs
