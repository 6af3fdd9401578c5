// The peer page of the start-up benchmark (bench/web_first_frame.sh): the least a three.js page
// does to show something, one lit cube turning, bundled by esbuild. It marks its first frame and
// its first touch the way the game's page does, for tests/web/measure.js.
import { BoxGeometry, DirectionalLight, Mesh, MeshStandardMaterial, PerspectiveCamera, Scene,
  WebGLRenderer } from 'three';

const renderer = new WebGLRenderer({ antialias: false });
renderer.setPixelRatio(Math.min(window.devicePixelRatio, 2));
renderer.setSize(window.innerWidth, window.innerHeight);
document.body.appendChild(renderer.domElement);
renderer.domElement.addEventListener('touchstart', () => {
  if (!window.sabreTouchedAt) window.sabreTouchedAt = performance.now();
}, { passive: true });

const scene = new Scene();
const camera = new PerspectiveCamera(50, window.innerWidth / window.innerHeight, 0.1, 100);
camera.position.z = 4;
const light = new DirectionalLight(0xffffff, 3);
light.position.set(1, 2, 3);
scene.add(light);
const cube = new Mesh(new BoxGeometry(1, 1, 1), new MeshStandardMaterial({ color: 0x1f4e8c }));
scene.add(cube);

renderer.setAnimationLoop((time) => {
  cube.rotation.set(time / 1700, time / 1000, 0);
  renderer.render(scene, camera);
  if (!window.sabreFirstFrameAt) window.sabreFirstFrameAt = performance.now();
});
