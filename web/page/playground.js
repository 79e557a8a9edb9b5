'use strict';
// The playground page: the description's files in an editor, the screen the
// loader draws from them on the canvas, the checker's findings under the
// editor. The program (zt_playground.js) runs on a thread of its own; the
// page writes the files into its file system and asks it to load them
// (zt_playground_open) or to load them again after an edit
// (zt_playground_refresh), and hears of each load through ztLoaded.
// Nothing is fetched from anywhere but the server that delivered the page.

const quietAfterTyping = 300; // ms without typing before the edit is shown

const dom = {
  description: document.getElementById('description'),
  openFolder: document.getElementById('open-folder'),
  folderInput: document.getElementById('folder-input'),
  openPack: document.getElementById('open-pack'),
  packInput: document.getElementById('pack-input'),
  save: document.getElementById('save'),
  saveAll: document.getElementById('save-all'),
  status: document.getElementById('status'),
  tabs: document.getElementById('tabs'),
  texts: document.getElementById('texts'),
  findings: document.getElementById('findings'),
  canvas: document.getElementById('canvas'),
};

const state = {
  ready: false,
  directory: '',       // the folder the description runs in
  configuration: '',   // relative to it
  compact: false,
  files: [],           // the description files the last load read, as shown
  current: '',         // the file in the editor
  editors: new Map(),  // file -> its textarea
  written: new Set(),  // edited, not yet written to the file system
  unsaved: new Set(),  // edited since last saved
  writeTimer: 0,
  folders: 0,
};

// What tests and benchmarks read: the reports as they came.
window.ztPlayground = { reports: [], readyAt: 0 };

function fsPath(file) {
  return state.directory + '/' + file;
}

function readText(file) {
  try {
    return Module.FS.readFile(fsPath(file), { encoding: 'utf8' });
  } catch (e) {
    return '';
  }
}

function writeFile(path, data) {
  const parts = path.split('/').filter(Boolean);
  let dir = '';
  for (const part of parts.slice(0, -1)) {
    dir += '/' + part;
    try { Module.FS.mkdir(dir); } catch (e) { /* there already */ }
  }
  Module.FS.writeFile(path, data);
}

function openDescription(directory, configuration, compact) {
  clearTimeout(state.writeTimer);
  state.written.clear();
  state.directory = directory;
  state.configuration = configuration;
  state.compact = compact;
  for (const editor of state.editors.values())
    editor.remove();
  state.editors.clear();
  state.unsaved.clear();
  state.files = [];
  state.current = '';
  dom.status.textContent = 'loading ' + configuration + '…';
  Module.ccall('zt_playground_open', null, ['string', 'string', 'number'],
               [directory, configuration, compact ? 1 : 0]);
}

// Edits reach the file system, and the screen, once typing has stopped.
function scheduleWrite(file) {
  state.written.add(file);
  state.unsaved.add(file);
  markTab(file);
  clearTimeout(state.writeTimer);
  state.writeTimer = setTimeout(writeEdits, quietAfterTyping);
}

function writeEdits() {
  for (const file of state.written) {
    const editor = state.editors.get(file);
    if (editor)
      writeFile(fsPath(file), editor.value);
  }
  state.written.clear();
  Module.ccall('zt_playground_refresh', null, [], []);
}

function editorFor(file) {
  let editor = state.editors.get(file);
  if (editor)
    return editor;
  editor = document.createElement('textarea');
  editor.spellcheck = false;
  editor.dataset.file = file;
  editor.setAttribute('aria-label', file);
  editor.value = readText(file);
  editor.addEventListener('input', () => scheduleWrite(file));
  dom.texts.appendChild(editor);
  state.editors.set(file, editor);
  return editor;
}

function markTab(file) {
  for (const tab of dom.tabs.children)
    if (tab.dataset.file === file)
      tab.classList.toggle('edited', state.unsaved.has(file));
}

function select(file) {
  state.current = file;
  for (const tab of dom.tabs.children)
    tab.setAttribute('aria-selected', String(tab.dataset.file === file));
  for (const [name, editor] of state.editors)
    editor.classList.toggle('current', name === file);
}

function showTabs(files) {
  state.files = files;
  dom.tabs.replaceChildren();
  for (const file of files) {
    editorFor(file);
    const tab = document.createElement('button');
    tab.type = 'button';
    tab.role = 'tab';
    tab.dataset.file = file;
    tab.textContent = file;
    tab.addEventListener('click', () => select(file));
    dom.tabs.appendChild(tab);
    markTab(file);
  }
  // Files no longer read keep their editors only while they hold edits.
  for (const [name, editor] of state.editors) {
    if (!files.includes(name) && !state.unsaved.has(name)) {
      editor.remove();
      state.editors.delete(name);
    }
  }
  select(files.includes(state.current) ? state.current : (files[0] || ''));
}

// The offset in the editor's text of a line and a column counted in bytes,
// as the checker counts them.
function offsetOf(text, line, column) {
  let start = 0;
  for (let n = 1; n < line; ++n) {
    const next = text.indexOf('\n', start);
    if (next < 0)
      return text.length;
    start = next + 1;
  }
  const end = text.indexOf('\n', start);
  const lineText = text.slice(start, end < 0 ? text.length : end);
  const bytes = new TextEncoder().encode(lineText).slice(0, Math.max(0, column - 1));
  return start + new TextDecoder().decode(bytes).length;
}

function goTo(file, line, column) {
  if (!state.editors.has(file))
    return;
  select(file);
  const editor = state.editors.get(file);
  const offset = offsetOf(editor.value, line, column);
  editor.focus();
  editor.setSelectionRange(offset, offset);
  const lineHeight = parseFloat(getComputedStyle(editor).lineHeight) || 16;
  editor.scrollTop = Math.max(0, (line - 3) * lineHeight);
}

function showFindings(findings) {
  dom.findings.replaceChildren();
  if (findings.length === 0) {
    const item = document.createElement('li');
    item.className = 'none';
    item.textContent = 'no findings';
    dom.findings.appendChild(item);
    return;
  }
  for (const f of findings) {
    const item = document.createElement('li');
    item.className = f.severity;
    item.textContent = `${f.file}:${f.line}:${f.column}: ${f.severity}: ${f.message}`;
    item.dataset.file = f.file;
    item.dataset.line = f.line;
    item.dataset.column = f.column;
    item.addEventListener('click', () => goTo(f.file, f.line, f.column));
    dom.findings.appendChild(item);
  }
}

function loaded(report) {
  window.ztPlayground.reports.push(report);
  // Packets are read from res/; the editor holds the text files.
  const files = report.files.filter(f => !f.startsWith('res/') && !f.startsWith('/'));
  if (report.event !== 'unchanged')
    showTabs(files);
  showFindings(report.findings);
  const summary = report.lines.find(l => / loaded: | did not load in full: /.test(l));
  if (summary)
    dom.status.textContent = summary.replace(/^hmiview: /, '');
}

// A folder of one's own: every file below it, as it lies, in a folder of
// the file system of its own; the configuration is the one that names the
// others.
async function openFolder(fileList) {
  const files = Array.from(fileList);
  if (files.length === 0)
    return;
  const directory = '/opened/' + (++state.folders);
  const texts = [];
  for (const file of files) {
    const relative = file.webkitRelativePath.split('/').slice(1).join('/') || file.name;
    const bytes = new Uint8Array(await file.arrayBuffer());
    writeFile(directory + '/' + relative, bytes);
    if (/\.(xml|txt)$/i.test(relative))
      texts.push({ relative, text: new TextDecoder().decode(bytes) });
  }
  const configurations = texts.filter(t => /<(imagepacket|flash|file)\s+name=/.test(t.text))
    .map(t => ({ relative: t.relative, compact: false }))
    .concat(texts.filter(t => /<flash\s*"/.test(t.text)).map(t => ({ relative: t.relative, compact: true })));
  if (configurations.length === 0) {
    dom.status.textContent = 'no configuration file in ' + files[0].webkitRelativePath.split('/')[0];
    return;
  }
  configurations.sort((a, b) => (b.relative.endsWith('main.xml') - a.relative.endsWith('main.xml')) ||
                                a.relative.length - b.relative.length);
  const folder = files[0].webkitRelativePath.split('/')[0] || 'folder';
  let first = null;
  for (const c of configurations) {
    const option = document.createElement('option');
    option.value = `${directory}|${c.relative}|${c.compact ? 'compact' : 'xml'}`;
    option.textContent = `${folder}: ${c.relative}${c.compact ? ' (compact)' : ''}`;
    dom.description.appendChild(option);
    first = first || option;
  }
  dom.description.value = first.value;
  openChosen();
}

async function openPack(file) {
  if (!file || !state.directory)
    return;
  writeFile(state.directory + '/res/' + file.name, new Uint8Array(await file.arrayBuffer()));
  Module.ccall('zt_playground_refresh', null, [], []);
}

function download(file) {
  const editor = state.editors.get(file);
  if (!editor)
    return;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([editor.value], { type: 'text/plain' }));
  link.download = file.split('/').pop();
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  state.unsaved.delete(file);
  markTab(file);
}

function openChosen() {
  const [directory, configuration, kind] = dom.description.value.split('|');
  openDescription(directory, configuration, kind === 'compact');
}

dom.description.addEventListener('change', () => { if (state.ready) openChosen(); });
dom.openFolder.addEventListener('click', () => dom.folderInput.click());
dom.folderInput.addEventListener('change', () => { openFolder(dom.folderInput.files); dom.folderInput.value = ''; });
dom.openPack.addEventListener('click', () => dom.packInput.click());
dom.packInput.addEventListener('change', () => { openPack(dom.packInput.files[0]); dom.packInput.value = ''; });
dom.save.addEventListener('click', () => download(state.current));
dom.saveAll.addEventListener('click', () => { for (const file of Array.from(state.unsaved)) download(file); });
// Keys go to the widgets while the screen has the focus.
dom.canvas.addEventListener('mousedown', () => dom.canvas.focus());

var Module = {
  canvas: dom.canvas,
  print: text => console.log(text),
  printErr: text => console.warn(text),
  ztReady() {
    state.ready = true;
    window.ztPlayground.readyAt = performance.now();
    // ?description=example-compact opens that one first.
    const wanted = new URLSearchParams(location.search).get('description');
    for (const option of dom.description.options)
      if (wanted && option.dataset.name === wanted)
        dom.description.value = option.value;
    openChosen();
  },
  ztLoaded(json) {
    try {
      loaded(JSON.parse(json));
    } catch (e) {
      console.error('playground: ' + e);
    }
  },
};
