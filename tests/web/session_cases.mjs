// The session: undo and redo, what a reload brings back, New run, and
// stored sessions that cannot be replayed.
export async function undoRedoResume(t) {
  const page = await t.openPage();
  await t.type(page, 'C\nADA100\n');
  await t.type(page, '{Ctrl-Z}');
  await t.compareWithNative(page, 'C\nADA', 'Ctrl+Z back to the value question');
  let debug = await t.debugOf(page);
  t.check(
      debug.statusLine.endsWith('| undo 3 | redo 1'),
      `the status line after an undo: ${debug.statusLine}`);
  await t.type(page, '{Ctrl-Y}{Ctrl-Z}{Ctrl-Z}');
  await t.compareWithNative(page, 'C\nAD', 'Ctrl+Y then Ctrl+Z twice: the section menu');

  await t.reload(page);
  await t.compareWithNative(page, 'C\nAD', 'the reloaded page at the same screen');
  await t.type(page, '{Ctrl-Y}');
  await t.compareWithNative(page, 'C\nADA', 'Ctrl+Y after the reload: the same steps to redo');
  debug = await t.debugOf(page);
  t.check(
      debug.resumed && debug.statusLine.endsWith('| undo 3 | redo 1'),
      `the reloaded page keeps the undo position: ${debug.statusLine}`);

  await t.load(page, () => page.evaluate('document.getElementById("new-run").click()'));
  debug = await t.debugOf(page);
  t.check(!debug.resumed && debug.keys.length === 0, 'New run starts without the kept session');
  await t.compareWithNative(page, '', 'the menu of a new run');

  for (const [stored, what] of [
           ['smithcalc session 1\nC\n{Bogus}', 'an unknown key'],
           ['smithcalc session 0\nC\n', 'an older format'], ['\u0000\uffff{', 'a damaged entry']]) {
    await page.evaluate(`localStorage.setItem('smithcalc-session', ${JSON.stringify(stored)})`);
    await t.reload(page);
    debug = await t.debugOf(page);
    const notice = await t.text(page, 'notice');
    t.check(
        debug.dropped !== null && notice.includes('dropped'),
        `a stored session with ${what} is dropped with a notice, not "${notice}"`);
    await t.compareWithNative(page, '', `the menu after dropping ${what}`);
    t.check(
        await page.evaluate('localStorage.getItem("smithcalc-session")') !== stored,
        `the stored session with ${what} is gone`);
  }
  await page.close();
}
