-- A small SQL sample.
/* The table of users. */
CREATE TABLE users (id INT PRIMARY KEY, name VARCHAR(40) NOT NULL);
INSERT INTO users VALUES (1, 'Kim');
SELECT name, COUNT(*) FROM users WHERE id > 0 GROUP BY name;
