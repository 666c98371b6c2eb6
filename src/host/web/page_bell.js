// The bell through Web Audio: the program's tone, silent without Web Audio.
const pageBell = (function() {
  'use strict';
  const volume = 0.08;
  let audio = null;  // undefined: the browser has no Web Audio

  // Browsers let sound start only after the user did something: a key.
  function start() {
    if (audio !== null) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    try {
      audio = Context ? new Context() : undefined;
    } catch (e) {
      audio = undefined;
    }
  }

  function ring() {
    pageDebug.bells++;
    if (!audio) return;
    try {
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = pageConstants.bellPitchHz;
      gain.gain.value = volume;
      tone.connect(gain);
      gain.connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + pageConstants.bellLengthMs / 1000);
      pageDebug.tones++;
    } catch (e) {
      // A sound device that fails is a silent bell.
    }
  }

  return {start, ring};
})();
