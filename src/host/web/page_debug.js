// What a test or a curious user can read from the console, as
// window.smithcalcDebug; the page's files count into it.
const pageDebug = {
  frames: 0,       // pictures drawn into the canvas
  waits: 0,        // times the program waited for a key
  waiting: false,  // the program waits for input
  keys: [],        // every key the page answered: {ch, scan}
  left: 0,         // keydowns left to the browser
  bells: 0,
  tones: 0,  // bells that sounded through Web Audio
  printedBytes: 0,
  pictures: 0,
  designFiles: 0,   // files of the design handed out
  plots: 0,         // times the plot was drawn or hidden
  readouts: 0,      // times the readout was drawn or hidden
  measurements: 0,  // files taken as measured loads
  refusals: 0,      // files refused
  form: false,      // the form of a measurement's frequencies and port is open
  ended: false,
  status: null,
  firstFrameMs: null,  // from the start of the page load to the first frame
  keyToFrameMs: [],
  keyToPictureMs: [],  // from the keydown to the picture in the canvas
  zoom: 1,
  resumed: false,  // the page came back to a stored session
  dropped: null,   // why a stored session was dropped
  statusLine: '',  // the line under the screen
  undoSteps: 0,    // what the Undo and Redo buttons can take
  redoSteps: 0,
  atEnd: false,    // the page stands after End, which an undo takes back
  notKept: false,  // the browser's storage refused the session
  keptBytes: 0,    // of the session, written to the browser's storage
  said: '',        // what the screen's live region said last (page_aloud.js)
  sayings: 0,      // times it said something

  keyboardUsed: false,  // a key came from a keyboard, not from the page's key pad
  keypad: false,        // the page's key pad is shown
  offlineReady: false,  // the service worker keeps the page's files

  matches: 0,        // proposals the match finder's panel lists
  matchOpen: false,  // the match finder's panel is open
};
window.smithcalcDebug = pageDebug;
