// The longest main-thread task while some work runs, as the longest wait of a message ping-pong
// answered as soon as the page's thread is free: installed in the page as benchLongestWait(work)
// → { longest (ms), result (what `work()` resolved to) }.
'use strict';

function defineLongestWait() {
  window.benchLongestWait = async (work) => {
    const channel = new MessageChannel();
    let last = performance.now();
    let longest = 0;
    let running = true;
    channel.port1.onmessage = () => {
      const now = performance.now();
      longest = Math.max(longest, now - last);
      last = now;
      if (running) channel.port2.postMessage(0);
    };
    channel.port2.postMessage(0);
    const result = await work();
    running = false;
    channel.port1.close();
    return { longest, result };
  };
}

function installLongestWait(page) {
  return page.evaluate(defineLongestWait);
}

module.exports = { installLongestWait };
